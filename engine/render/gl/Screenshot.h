#pragma once

#include <string>
#include <vector>

namespace eng {

// An RGBA picture, 8 bits a channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Frame captures: the bound framebuffer read back, and pictures written as PNG files.
class Screenshot {
public:
    // The current framebuffer's pixels (size in pixels); false (logged) when GL refuses.
    static bool readFramebuffer(int width, int height, PixelImage& image);
    // False (logged) when the file cannot be written; a partly written file is removed.
    static bool writePng(const PixelImage& image, const std::string& path);
    // Reads the framebuffer and writes it.
    static bool capture(int width, int height, const std::string& path);
};

} // namespace eng
