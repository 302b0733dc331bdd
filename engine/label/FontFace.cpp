/*
 * Reads one scalable font face through FreeType and answers advances, kerning and line metrics as
 * a per-point value multiplied by the requested size. Measuring a character goes through glyph(),
 * which settles whether this face or a fallback supplies it and remembers the answer. Kerning then
 * works on the owner and index found there. Remembered answers are not dropped when the fallbacks
 * change, so fallbacks belong in place before the first measurement.
 */
#include "engine/label/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/base/Log.h"

namespace eng {

namespace {

// FreeType's library handle, made on first use and kept for the process.
FT_Library library()
{
    // The initialiser runs once, so after a failure the handle stays null and later loads return
    // null without another attempt.
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            logError("FontFace: FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return instance;
}

} // namespace

FontFace* FontFace::load(const std::string& path)
{
    FT_Library freetype = library();
    if (!freetype)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(freetype, path.c_str(), 0, &face) != 0) {
        logError("FontFace: cannot read a font face from \"%s\"", path.c_str());
        return nullptr;
    }
    // units_per_EM is the divisor in perPoint(), so a face with zero there must not get through.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        logError("FontFace: \"%s\" is not a scalable face", path.c_str());
        FT_Done_Face(face);
        return nullptr;
    }
    // From here the object owns the FreeType handle, and its destructor releases it.
    return new FontFace(face, path);
}

FontFace::FontFace(FT_FaceRec_* face, std::string path)
    : face_(face),
      path_(std::move(path)),
      unitsPerEm_(face->units_per_EM),
      ascenderUnits_(face->ascender),
      descenderUnits_(face->descender),
      hasKerning_(FT_HAS_KERNING(face))
{
}

FontFace::~FontFace()
{
    FT_Done_Face(face_);
}

bool FontFace::hasGlyph(char32_t character) const
{
    return FT_Get_Char_Index(face_, character) != 0;
}

FontFace::Glyph FontFace::ownGlyph(unsigned index) const
{
    Glyph glyph;
    glyph.owner = this;
    glyph.index = index;
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE yields font units: 1024 units in a 2048-unit em is 0.5 per point, or 10 at
    // size 20. On failure the advance stays 0.
    if (FT_Get_Advance(face_, index, FT_LOAD_NO_SCALE, &advance) == 0)
        glyph.advancePerPoint = perPoint(advance);
    return glyph;
}

const FontFace::Glyph& FontFace::glyph(char32_t character) const
{
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end())
        return found->second;
    // Index 0 is FreeType's missing glyph. If no fallback has the character either, this face's
    // missing glyph and its advance are kept, so the character still takes up room while covers()
    // reports false.
    Glyph glyph = ownGlyph(FT_Get_Char_Index(face_, character));
    if (glyph.index == 0) {
        for (const FontFace* fallback : fallbacks_) {
            const unsigned index = FT_Get_Char_Index(fallback->face_, character);
            if (index != 0) {
                glyph = fallback->ownGlyph(index);
                break;
            }
        }
    }
    return glyphs_.emplace(character, glyph).first->second;
}

float FontFace::advance(char32_t character, float size) const
{
    return glyph(character).advancePerPoint * size;
}

float FontFace::kerningPerPoint(unsigned leftIndex, unsigned rightIndex) const
{
    const std::uint64_t key = (static_cast<std::uint64_t>(leftIndex) << 32) | rightIndex;
    auto found = kernings_.find(key);
    if (found == kernings_.end()) {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_UNSCALED, &delta) != 0)
            delta.x = 0;
        found = kernings_.emplace(key, perPoint(delta.x)).first;
    }
    return found->second;
}

float FontFace::kerning(char32_t left, char32_t right, float size) const
{
    // Both references can be held together because inserting into an unordered_map does not move
    // existing elements.
    const Glyph& first = glyph(left);
    const Glyph& second = glyph(right);
    // Kerning pairs only exist within one face.
    if (first.owner != second.owner || !first.owner->hasKerning_)
        return 0;
    return first.owner->kerningPerPoint(first.index, second.index) * size;
}

float FontFace::lineHeight(float size) const
{
    // The descender is normally negative, so subtracting adds its depth: 1900 - (-500) = 2400
    // units in a 2000-unit em is 1.2 per point.
    return perPoint(ascenderUnits_ - descenderUnits_) * size;
}

float FontFace::ascender(float size) const
{
    return perPoint(ascenderUnits_) * size;
}

} // namespace eng
