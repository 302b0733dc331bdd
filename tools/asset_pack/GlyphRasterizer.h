#pragma once

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Canvas.h"

// One rendered character: its coverage picture and how it sits on the pen and baseline.
struct Glyph {
    Canvas picture;  // white, the coverage in alpha
    int left = 0;    // from the pen to the picture's left edge
    int top = 0;     // from the baseline up to the picture's top edge
    int advance = 0; // pen movement
};

// Renders text with FreeType: Latin letters from the Latin face, every other character from
// the fallback face that covers Chinese.
class GlyphRasterizer {
public:
    GlyphRasterizer(const std::string& latinFont, const std::string& fallbackFont);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool ready() const { return latin_ && fallback_; }
    Glyph render(char32_t character, int pixelSize);
    // Ascender and line height of the fallback face at that size, which bound every glyph.
    void lineMetrics(int pixelSize, int* ascender, int* lineHeight);

    int textWidth(const std::string& utf8, int pixelSize);
    // Draws one line centred on (centreX, centreY), with a dark one-pixel shadow.
    void drawCentred(Canvas& canvas, const std::string& utf8, int centreX, int centreY, int pixelSize, Rgba colour);

    static std::vector<char32_t> decodeUtf8(const std::string& text);

private:
    FT_Face faceFor(char32_t character) const;

    FT_Library library_ = nullptr;
    FT_Face latin_ = nullptr;
    FT_Face fallback_ = nullptr;
};
