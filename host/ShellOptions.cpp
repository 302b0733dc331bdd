/*
 * Checks the text of command-line options and stores it through references to the caller's
 * variables. The dispatcher matches the option's name, lets the small parsers judge the value, and
 * reports a bad one on stderr. Each parser writes its result only after every check has passed.
 */
#include "ShellOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ShellOptions {

bool parseFrameSize(const char* text, eng::Size& frame)
{
    int width = 0;
    int height = 0;
    char rest = 0;
    // The extra %c catches trailing text: "1280x800" fills two fields and passes, "1280x800p"
    // fills three and is refused.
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
    // Empty text parses as 0 and fails on the count. The minus sign needs its own test because
    // strtoul accepts "-5" and wraps it to a huge number.
    if (*end || !count || *text == '-')
        return false;
    frames = count;
    return true;
}

bool parsePaymentMode(const char* text, PaymentSettings& payment)
{
    // strcmp gives 0 for a match, so two nonzero results mean the text is neither word.
    if (std::strcmp(text, "cancel") && std::strcmp(text, "complete"))
        return false;
    payment.complete = !std::strcmp(text, "complete");
    return true;
}

bool parseControlPort(const char* text, PaymentSettings& payment)
{
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    // Empty text gives port 0, and strtol clamps a number too large for long, so the range check
    // refuses both.
    if (*end || port < 1 || port > 65535)
        return false;
    payment.controlPort = static_cast<int>(port);
    return true;
}

Parse parseSharedOption(const char* option, const char* value, const SharedValues& values)
{
    if (!std::strcmp(option, "--payment")) {
        if (parsePaymentMode(value, values.payment))
            return Parse::Taken;
        std::fprintf(stderr, "zr_host: --payment is cancel or complete, not \"%s\"\n", value);
        return Parse::Refused;
    }
    if (!std::strcmp(option, "--payment-control")) {
        if (parseControlPort(value, values.payment))
            return Parse::Taken;
        std::fprintf(stderr, "zr_host: bad payment control port \"%s\"\n", value);
        return Parse::Refused;
    }
    if (!std::strcmp(option, "--frame")) {
        if (parseFrameSize(value, values.frame))
            return Parse::Taken;
        std::fprintf(stderr, "zr_host: bad frame size \"%s\"\n", value);
        return Parse::Refused;
    }
    if (!std::strcmp(option, "--frames")) {
        if (parseFrameCount(value, values.frames))
            return Parse::Taken;
        std::fprintf(stderr, "zr_host: bad frame count \"%s\"\n", value);
        return Parse::Refused;
    }
    // Paths are stored as given, without a check here, so these options are never Refused.
    if (!std::strcmp(option, "--script"))
        values.script = value;
    else if (!std::strcmp(option, "--resources"))
        values.resources = value;
    else if (!std::strcmp(option, "--writable"))
        values.writable = value;
    else
        return Parse::NotShared;
    return Parse::Taken;
}

} // namespace ShellOptions
