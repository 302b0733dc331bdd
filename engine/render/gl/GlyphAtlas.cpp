/*
 * Rasterises characters with FreeType on first request and packs their one-byte coverage into a
 * single growing picture, remembering where each one landed. glyph() picks the face, rasterise()
 * draws and copies, and place() finds the spot, calling makeRoom() when the current column runs
 * out of height. Changed rows gather until takeChanges() hands them over. Pointers from glyph()
 * last until the glyph maps are cleared, by recycleIfFull() or by a setMaxSide() that starts the
 * atlas afresh.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr int Padding = 1;  // keeps neighbours out of filtered samples

// Size in the upper 32 bits, character in the lower: 'A' (65) at 16 pixels gives 0x1000000041.
std::uint64_t glyphKey(char32_t character, int pixelSize)
{
    return (static_cast<std::uint64_t>(pixelSize) << 32) | character;
}

} // namespace

struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

GlyphAtlas::GlyphAtlas()
{
    if (FT_Init_FreeType(&library_) != 0) {
        logError("glyph atlas: FreeType cannot start; labels draw no text");
        library_ = nullptr;
    }
    startEmpty(InitialSide);
}

GlyphAtlas::~GlyphAtlas()
{
    // FT_Done_FreeType also frees faces still open, so closing them after it would touch freed
    // memory.
    faces_.clear();
    if (library_)
        FT_Done_FreeType(library_);
}

GlyphAtlas::Face* GlyphAtlas::faceFor(const std::string& path)
{
    if (auto found = faces_.find(path); found != faces_.end())
        return found->second.get();
    std::unique_ptr<Face> face;
    FT_Face loaded = nullptr;
    if (library_ && !path.empty() && FT_New_Face(library_, path.c_str(), 0, &loaded) == 0) {
        face = std::make_unique<Face>();
        face->face = loaded;
    } else if (!path.empty()) {
        logError("glyph atlas: face %s cannot be read", path.c_str());
    }
    // A face that failed is stored as null, so its path is neither opened nor logged again.
    return faces_.emplace(path, std::move(face)).first->second.get();
}

const AtlasGlyph* GlyphAtlas::glyph(const std::string& facePath, char32_t character, int pixelSize)
{
    if (pixelSize <= 0)
        return nullptr;
    std::vector<const std::string*> candidates{&facePath};
    for (const std::string& path : fallbackPaths_)
        candidates.push_back(&path);
    for (const std::string* path : candidates) {
        Face* face = faceFor(*path);
        if (!face)
            continue;
        const unsigned index = FT_Get_Char_Index(face->face, character);
        // Index 0 means the face lacks the character, so the next fallback is tried instead of
        // drawing a missing-glyph box.
        if (index == 0)
            continue;
        auto& byKey = glyphs_[*path];
        const std::uint64_t key = glyphKey(character, pixelSize);
        if (auto found = byKey.find(key); found != byKey.end())
            return found->second.get();
        AtlasGlyph drawn = rasterise(*face, index, pixelSize);
        std::unique_ptr<AtlasGlyph> kept;
        if (drawn.cell.size.width > 0)
            kept = std::make_unique<AtlasGlyph>(drawn);
        // Null is kept too: a space, or a glyph that found no room, is not rasterised again until
        // the maps are cleared.
        return byKey.emplace(key, std::move(kept)).first->second.get();
    }
    return nullptr;
}

AtlasGlyph GlyphAtlas::rasterise(Face& face, unsigned glyphIndex, int pixelSize)
{
    AtlasGlyph drawn;
    // One face serves all pixel sizes, so the size is set before each load.
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)) != 0
        || FT_Load_Glyph(face.face, glyphIndex, FT_LOAD_RENDER) != 0)
        return drawn;
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    int x = 0;
    int y = 0;
    if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !place(width, height, x, y))
        return drawn;
    for (int row = 0; row < height; ++row) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        // The width is read after place(), which may have widened the picture.
        std::copy(source, source + width, &pixels_[static_cast<std::size_t>(y + row) * width_ + x]);
    }
    // Equal bounds mean nothing is pending. Otherwise the range grows to span both: rows 0-12 and
    // 40-52 become 0-52.
    if (dirtyBottom_ == dirtyTop_) {
        dirtyTop_ = y;
        dirtyBottom_ = y + height;
    } else {
        dirtyTop_ = std::min(dirtyTop_, y);
        dirtyBottom_ = std::max(dirtyBottom_, y + height);
    }
    drawn.cell = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    drawn.left = static_cast<float>(slot->bitmap_left);
    drawn.top = static_cast<float>(slot->bitmap_top);
    return drawn;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y)
{
    // A glyph no column could ever hold is refused here, before it uses up the growth and marks
    // the atlas full.
    if (width + Padding > columnWidth_ || height + Padding > maxSide_)
        return false;
    for (;;) {
        // In a column 256 wide with the shelf filled to 250, a glyph 10 wide needs 261, so a new
        // shelf starts below.
        if (shelfX_ + width + Padding > columnLeft_ + columnWidth_) {
            shelfY_ += shelfHeight_;
            shelfX_ = columnLeft_;
            shelfHeight_ = 0;
        }
        if (shelfY_ + height + Padding <= height_) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += width + Padding;
            shelfHeight_ = std::max(shelfHeight_, height + Padding);
            return true;
        }
        if (!makeRoom()) {
            if (!full_)
                logWarning("glyph atlas: full at %dx%d; text drawn after this waits for the next frame", width_, height_);
            full_ = true;
            return false;
        }
    }
}

// With a side of 256 and a limit of 1024, the height goes to 512, then 1024; the width then
// doubles to 512, and the next call opens the column at 256. Widening alone frees no shelf, so
// place() asks again.
bool GlyphAtlas::makeRoom()
{
    // Down while the first column is open, then the next column, then a wider atlas.
    if (columnLeft_ == 0 && height_ < maxSide_) {
        resize(width_, std::min(height_ * 2, maxSide_));
        return true;
    }
    if (columnLeft_ + 2 * columnWidth_ <= width_) {
        columnLeft_ += columnWidth_;
        shelfX_ = columnLeft_;
        shelfY_ = 0;
        shelfHeight_ = 0;
        return true;
    }
    if (width_ < maxSide_) {
        resize(std::min(width_ * 2, maxSide_), height_);
        return true;
    }
    return false;
}

void GlyphAtlas::resize(int width, int height)
{
    // Rows are copied singly because their stride changes; glyphs keep their texel positions.
    std::vector<unsigned char> grown(static_cast<std::size_t>(width) * height, 0);
    for (int row = 0; row < height_; ++row) {
        const auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_;
        std::copy(source, source + width_, grown.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    pixels_ = std::move(grown);
    width_ = width;
    height_ = height;
    resized_ = true;
}

void GlyphAtlas::startEmpty(int side)
{
    glyphs_.clear();
    width_ = height_ = columnWidth_ = side;
    pixels_.assign(static_cast<std::size_t>(side) * side, 0);
    columnLeft_ = shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = dirtyBottom_ = 0;
    full_ = false;
    resized_ = true;
}

void GlyphAtlas::setMaxSide(int side)
{
    maxSide_ = std::max(side, 1);
    if (width_ > maxSide_ || height_ > maxSide_)
        startEmpty(std::min(InitialSide, maxSide_));
}

GlyphAtlas::Changes GlyphAtlas::takeChanges()
{
    Changes changes;
    changes.resized = std::exchange(resized_, false);
    if (!changes.resized) {
        changes.firstRow = dirtyTop_;
        changes.rowCount = dirtyBottom_ - dirtyTop_;
    }
    dirtyTop_ = dirtyBottom_ = 0;
    return changes;
}

void GlyphAtlas::recycleIfFull()
{
    if (!full_)
        return;
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    columnLeft_ = shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    // The dimensions stay, but the whole picture was wiped, so it is reported as a resize.
    resized_ = true;
}

} // namespace eng
