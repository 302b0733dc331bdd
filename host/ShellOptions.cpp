#include "ShellOptions.h"

#include <cstdio>
#include <cstdlib>

namespace ShellOptions {

bool parseFrameSize(const char* text, eng::Size& frame)
{
    int width = 0;
    int height = 0;
    char rest = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0 || width > 16384
        || height > 16384)
        return false;
    frame = eng::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool parseFrameCount(const char* text, unsigned long& frames)
{
    char* end = nullptr;
    const unsigned long count = std::strtoul(text, &end, 10);
    if (*end || !count || *text == '-')
        return false;
    frames = count;
    return true;
}

} // namespace ShellOptions
