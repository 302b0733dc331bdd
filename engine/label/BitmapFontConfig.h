#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/label/TextLayout.h"

namespace eng {

// One character of a bitmap font: its cell in the page picture and how it sits on the pen.
struct BitmapGlyph {
    Rect rect;          // in the page picture, pixels from its top-left corner
    float xOffset = 0;  // from the pen to the cell's left edge
    float yOffset = 0;  // from the line's top down to the cell's top edge
    float xAdvance = 0; // pen movement after the character
};

// A bitmap font read from a BMFont text file (.fnt): the "common" line height and base, the
// page picture, the characters and the kerning pairs. Lines it does not know are skipped;
// fields that do not read as numbers count as 0.
class BitmapFontConfig : public GlyphMetrics {
public:
    // Parsed once per file and kept; null, with a logged error, when the file is missing or
    // has no "common" line. The page picture is resolved next to the .fnt file.
    static const BitmapFontConfig* forFile(const std::string& fntFile);
    // Forgets every parsed file (tests, and after new files were put in place).
    static void purgeCache();

    // Null when the text is not a usable font description.
    static std::unique_ptr<BitmapFontConfig> parse(const std::string& text, const std::string& fntPath);

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    const std::string& pageFile() const { return pageFile_; }
    // Null for a character the font does not have.
    const BitmapGlyph* glyph(char32_t character) const;

    // A missing character advances by 0.
    float advance(char32_t character) const override;
    float kerning(char32_t left, char32_t right) const override;

private:
    void parseLine(const std::string& line, const std::string& fntPath);

    float lineHeight_ = 0;
    float base_ = 0;
    bool hasCommon_ = false;
    std::string pageFile_;
    // The characters below 128, the digits and Latin letters most text is made of, are found by
    // their code; the rest by hash. A hit's number is laid out anew on every hit.
    std::array<std::optional<BitmapGlyph>, 128> asciiGlyphs_;
    std::unordered_map<char32_t, BitmapGlyph> otherGlyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;
};

} // namespace eng
