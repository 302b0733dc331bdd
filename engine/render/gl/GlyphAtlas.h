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

// TrueType glyphs drawn with FreeType into one coverage picture (a byte a pixel), packed in
// shelves within columns. A character a face lacks is drawn from the first fallback face that
// has it, as text is measured. The atlas starts small and grows when a glyph finds no room:
// first downwards, then by columns to the right, so placed cells never move. Full at its
// largest, it is cleared before the next frame starts filling it again. Main thread only.
class GlyphAtlas {
public:
    static constexpr const char* TextureKey = "glyph-atlas";
    static constexpr int InitialSide = 512;

    // What changed since the last look: the whole picture when it was resized or cleared,
    // else the band of rows that got glyphs.
    struct Changes {
        bool resized = false;
        int firstRow = 0;
        int rowCount = 0;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Asked in order after a label's own face.
    void setFallbackFaces(std::vector<std::string> paths) { fallbackPaths_ = std::move(paths); }
    // The largest side the atlas may grow to; an atlas already larger starts again empty.
    void setMaxSide(int side);

    // Null when no face has the character, or it has no pixels (spaces), or the atlas is full.
    const AtlasGlyph* glyph(const std::string& facePath, char32_t character, int pixelSize);

    Changes takeChanges();
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, `width()` coverage bytes each.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Starts an empty atlas when the last one overflowed; called between frames.
    void recycleIfFull();

private:
    struct Face;
    Face* faceFor(const std::string& path);
    bool place(int width, int height, int& x, int& y);
    bool makeRoom();
    void resize(int width, int height);
    void startEmpty(int side);
    AtlasGlyph rasterise(Face& face, unsigned glyphIndex, int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::string> fallbackPaths_;
    std::unordered_map<std::string, std::unique_ptr<Face>> faces_;  // null entries: unreadable
    std::unordered_map<std::string, std::unordered_map<std::uint64_t, std::unique_ptr<AtlasGlyph>>> glyphs_;
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    int maxSide_ = 2048;
    int columnWidth_ = 0;
    int columnLeft_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool resized_ = false;
    int dirtyTop_ = 0;
    int dirtyBottom_ = 0;  // past the last changed row; equal to the top when nothing changed
    bool full_ = false;
};

} // namespace eng
