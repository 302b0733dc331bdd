/*
 * Decides whether an RGBA picture can lose colour depth without visible bands, and packs it to 16
 * bits a texel. Both halves use the same packing function, so the check counts exactly the colours
 * that packing would merge. Packing drops alpha unchecked, so the check should come first.
 */
#include "engine/render/gl/Rgb565Picture.h"

#include <cstddef>
#include <cstring>

namespace eng {

namespace {

// Of the neighbours that differ, the share 16 bits may merge before bands show.
constexpr double MergedShareAllowed = 0.25;

std::uint16_t packed(const unsigned char* pixel)
{
    // Low bits are cut off, not rounded: 255, 128, 0 becomes 31, 32, 0, which is 0xFC00.
    return static_cast<std::uint16_t>((pixel[0] >> 3) << 11 | (pixel[1] >> 2) << 5 | pixel[2] >> 3);
}

bool sameColour(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

} // namespace

bool Rgb565Picture::suits(const std::vector<unsigned char>& rgba, int width, int height)
{
    const std::size_t columns = static_cast<std::size_t>(width);
    const std::size_t rows = static_cast<std::size_t>(height);
    // Also rejects a buffer too short for the size, so the loops below stay inside it.
    if (width <= 0 || height <= 0 || rgba.size() < columns * rows * 4)
        return false;
    std::size_t differing = 0;
    std::size_t merged = 0;
    auto compare = [&](const unsigned char* a, const unsigned char* b) {
        if (sameColour(a, b))
            return;
        ++differing;
        if (packed(a) == packed(b))
            ++merged;
    };
    for (std::size_t row = 0; row < rows; ++row) {
        const unsigned char* line = &rgba[row * columns * 4];
        for (std::size_t column = 0; column < columns; ++column) {
            const unsigned char* pixel = line + column * 4;
            if (pixel[3] != 255)
                return false;
            // Looking only right and down visits each neighbouring pair once.
            if (column + 1 < columns)
                compare(pixel, pixel + 4);
            if (row + 1 < rows)
                compare(pixel, pixel + columns * 4);
        }
    }
    // With 100 differing pairs, 25 merged ones pass and 26 fail. A picture of one colour has 0 of
    // both and passes.
    return static_cast<double>(merged) <= MergedShareAllowed * static_cast<double>(differing);
}

void Rgb565Picture::packInPlace(std::vector<unsigned char>& rgba)
{
    // Texel i lands on bytes 2i and 2i+1, which pixel i or an earlier one held: nothing unread
    // is overwritten.
    const std::size_t texels = rgba.size() / 4;
    for (std::size_t index = 0; index < texels; ++index) {
        const std::uint16_t texel = packed(&rgba[index * 4]);
        // The texel is stored in the machine's byte order, as GL reads shorts; memcpy needs no
        // alignment of the byte buffer.
        std::memcpy(&rgba[index * 2], &texel, sizeof texel);
    }
    rgba.resize(texels * 2);
}

} // namespace eng
