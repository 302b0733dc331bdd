#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/label/TextLayout.h"

struct FT_FaceRec_;

namespace eng {

// One TrueType face read with FreeType. Metrics are taken unhinted from the face's own tables
// and kept per point of size, so a size is a plain multiplication: the same text measures the
// same on every machine and at every size, and advances are looked up once per face.
//
// A character the face lacks is measured with the first fallback face that has it, as the
// phone's text stack does (the default Chinese face has no Latin letters or digits).
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Null, with a logged error, when the file cannot be read as a face.
    static FontFace* load(const std::string& path);

    const std::string& path() const { return path_; }
    bool hasKerning() const { return hasKerning_; }

    // Asked in order for characters this face lacks; the faces are not owned.
    void setFallbacks(std::vector<const FontFace*> fallbacks) { fallbacks_ = std::move(fallbacks); }
    bool hasGlyph(char32_t character) const;
    // This face or one of its fallbacks draws the character.
    bool covers(char32_t character) const { return glyph(character).index != 0; }

    // In points for a face drawn at `size` points.
    float advance(char32_t character, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    // Ascender to descender; lines are stacked at this distance.
    float lineHeight(float size) const;
    float ascender(float size) const;

private:
    struct Glyph {
        const FontFace* owner = nullptr;  // this face or the fallback that has the character
        unsigned index = 0;               // in the owner
        float advancePerPoint = 0;
    };

    FontFace(FT_FaceRec_* face, std::string path);
    const Glyph& glyph(char32_t character) const;
    Glyph ownGlyph(unsigned index) const;
    float kerningPerPoint(unsigned leftIndex, unsigned rightIndex) const;
    float perPoint(long units) const { return static_cast<float>(units) / static_cast<float>(unitsPerEm_); }

    FT_FaceRec_* face_;
    std::string path_;
    long unitsPerEm_ = 1;
    long ascenderUnits_ = 0;
    long descenderUnits_ = 0;
    bool hasKerning_ = false;
    std::vector<const FontFace*> fallbacks_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<std::uint64_t, float> kernings_;  // by glyph index pair
};

// A face at one size, as the line breaker measures with it.
class SizedFontMetrics : public GlyphMetrics {
public:
    SizedFontMetrics(const FontFace& face, float size) : face_(face), size_(size) {}
    float advance(char32_t character) const override { return face_.advance(character, size_); }
    float kerning(char32_t left, char32_t right) const override { return face_.kerning(left, right, size_); }

private:
    const FontFace& face_;
    float size_;
};

} // namespace eng
