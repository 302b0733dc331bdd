#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/label/TextAlignment.h"

namespace eng {

// The horizontal metrics a line breaker needs, in points at the label's size.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t character) const = 0;
    // Added between two neighbours on a line; 0 for faces without kerning.
    virtual float kerning(char32_t left, char32_t right) const = 0;
};

// One line as laid out: its characters and where it starts in the label's space (bottom-left
// origin, the line's baseline box from origin.y up to origin.y + line height).
struct TextLine {
    std::u32string text;
    float width = 0;
    Point origin;
};

// Breaks text into lines: at every '\n', and, when maxWidth is positive, wherever the next
// word would pass it. Latin text breaks at spaces (a word longer than a line breaks between
// characters); wide characters (CJK) may break before or after any of them. Spaces where a
// line breaks are dropped. Every line holds at least one character, so no width loops.
std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const GlyphMetrics& metrics);

// The width of one line: advances plus kerning between neighbours.
float measureLine(const std::u32string& line, const GlyphMetrics& metrics);

// The block the lines fill: the widest line by the number of lines times the line height.
Size measureBlock(const std::vector<TextLine>& lines, float lineHeight);

// Sets each line's origin so that the block sits in a box of the given size.
void placeLines(std::vector<TextLine>& lines, float lineHeight, const Size& box,
                TextAlignment alignment, VerticalTextAlignment verticalAlignment);

} // namespace eng
