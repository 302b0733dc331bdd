#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace eng {

// A glyph rasterised into the atlas: its cell (pixels from the atlas's top-left) and how the
// cell sits on the pen, in pixels at the size it was drawn (y up from the baseline).
struct AtlasGlyph {
    Rect cell;
    float left = 0;  // pen to the cell's left edge
    float top = 0;   // baseline up to the cell's top edge
};

// TrueType glyphs drawn with FreeType into one RGBA picture (white, premultiplied coverage),
// packed in shelves. A character a face lacks is drawn from the first fallback face that has
// it, as text is measured. When the atlas is full it is cleared before the next frame starts
// filling it again. Main thread only.
class GlyphAtlas {
public:
    static constexpr const char* TextureKey = "glyph-atlas";
    static constexpr int Size = 2048;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Asked in order after a label's own face.
    void setFallbackFaces(std::vector<std::string> paths) { fallbackPaths_ = std::move(paths); }

    // Null when no face has the character, or it has no pixels (spaces), or the atlas is full.
    const AtlasGlyph* glyph(const std::string& facePath, char32_t character, int pixelSize);

    // Pixels changed since the last call; the caller uploads them then.
    bool takeDirty() { return std::exchange(dirty_, false); }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Starts an empty atlas when the last one overflowed; called between frames.
    void recycleIfFull();

private:
    struct Face;
    Face* faceFor(const std::string& path);
    bool place(int width, int height, int& x, int& y);
    AtlasGlyph rasterise(Face& face, unsigned glyphIndex, int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::string> fallbackPaths_;
    std::unordered_map<std::string, std::unique_ptr<Face>> faces_;  // null entries: unreadable
    std::unordered_map<std::string, std::unordered_map<std::uint64_t, std::unique_ptr<AtlasGlyph>>> glyphs_;
    std::vector<unsigned char> pixels_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool dirty_ = false;
    bool full_ = false;
};

} // namespace eng
