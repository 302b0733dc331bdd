#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// Opaque pictures kept in 16 bits a texel (5 bits red, 6 green, 5 blue): half of RGBA's.
class Rgb565Picture {
public:
    // True when every pixel is opaque and the picture has no smooth gradient. In a gradient
    // most neighbours that differ differ by a level or two, and 16 bits give them one colour:
    // that shows as bands. Flat areas and hard edges lose nothing that shows.
    static bool suits(const std::vector<unsigned char>& rgba, int width, int height);
    // Rewrites RGBA pixels as one texel each, as GL_UNSIGNED_SHORT_5_6_5 reads them, in the
    // same buffer (which keeps its first half): no second picture is allocated.
    static void packInPlace(std::vector<unsigned char>& rgba);
};

} // namespace eng
