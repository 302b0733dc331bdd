#pragma once

#include <string>
#include <vector>

#include "GlyphRasterizer.h"

// Writes a BMFont text description (.fnt) and its page picture for a set of characters,
// filled with one colour and outlined in a dark shade so it reads on any background.
struct BitmapFontStyle {
    int pixelSize = 24;
    Rgba fill{255, 255, 255, 255};
    int outline = 1;
};

bool writeBitmapFont(GlyphRasterizer& rasterizer, const std::vector<char32_t>& characters,
                     const BitmapFontStyle& style, const std::string& folder, const std::string& name);
