/*
 * Checks a glyph atlas on the CPU side alone, with no GL context: glyphs are requested, then the
 * atlas's size, pixels and reported changes are compared. Taking the changes also clears them, so
 * each test takes the initial report before the one it wants to examine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/label/FontCache.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace {

constexpr const char* Face = eng::FontCache::LatinFontPath;

// The sum of the coverage inside a glyph's cell: what a later growth must keep in place.
unsigned long coverageIn(const eng::GlyphAtlas& atlas, const eng::AtlasGlyph& glyph)
{
    unsigned long sum = 0;
    const int left = static_cast<int>(glyph.cell.minX());
    const int top = static_cast<int>(glyph.cell.minY());
    // The index uses the atlas's current width, so a cell can be summed again after widening:
    // pixel (10, 3) is at 3 * 512 + 10 = 1546 at first and at 3 * 1024 + 10 = 3082 later.
    for (int y = top; y < top + static_cast<int>(glyph.cell.size.height); ++y)
        for (int x = left; x < left + static_cast<int>(glyph.cell.size.width); ++x)
            sum += atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x];
    return sum;
}

TEST(GlyphAtlasTest, StartsSmallAndReportsOnlyTheRowsNewGlyphsTook)
{
    eng::GlyphAtlas atlas;
    EXPECT_EQ(atlas.width(), eng::GlyphAtlas::InitialSide);
    EXPECT_EQ(atlas.height(), eng::GlyphAtlas::InitialSide);
    EXPECT_EQ(atlas.pixels().size(), 512u * 512);
    EXPECT_TRUE(atlas.takeChanges().resized);

    const eng::AtlasGlyph* glyph = atlas.glyph(Face, U'A', 40);
    ASSERT_NE(glyph, nullptr);
    const eng::GlyphAtlas::Changes changes = atlas.takeChanges();
    EXPECT_FALSE(changes.resized);
    EXPECT_EQ(changes.firstRow, static_cast<int>(glyph->cell.minY()));
    EXPECT_EQ(changes.rowCount, static_cast<int>(glyph->cell.size.height));
    EXPECT_GT(coverageIn(atlas, *glyph), 0u);

    // A glyph drawn before costs nothing more.
    EXPECT_EQ(atlas.glyph(Face, U'A', 40), glyph);
    EXPECT_EQ(atlas.takeChanges().rowCount, 0);
}

// Filled, the atlas grows downwards, then by columns to the right, up to its largest side;
// cells already handed out keep their place and their pixels.
TEST(GlyphAtlasTest, GrowsWhenFullWithoutMovingWhatItHolds)
{
    eng::GlyphAtlas atlas;
    atlas.setMaxSide(1024);
    atlas.takeChanges();
    const eng::AtlasGlyph* first = atlas.glyph(Face, U'W', 90);
    ASSERT_NE(first, nullptr);
    // A copy, because the checks at the end read the cell through the same pointer, which must
    // stay valid through every growth.
    const eng::Rect firstCell = first->cell;
    const unsigned long firstCoverage = coverageIn(atlas, *first);

    std::vector<std::pair<int, int>> sizes;
    bool grew = false;
    // Width grows last, so reaching 1024 ends the loop; the bound of 400 stops it if the atlas
    // never widens.
    for (int size = 90; size < 400 && atlas.width() < 1024; ++size) {
        for (char32_t character = U'A'; character <= U'Z'; ++character)
            atlas.glyph(Face, character, size);
        // Sampled once per 26 letters: two growths within one pass would leave a size out of the
        // list and fail the comparison.
        if (sizes.empty() || sizes.back() != std::make_pair(atlas.width(), atlas.height())) {
            sizes.emplace_back(atlas.width(), atlas.height());
            grew = grew || atlas.takeChanges().resized;
        }
    }
    const std::vector<std::pair<int, int>> expected = {{512, 512}, {512, 1024}, {1024, 1024}};
    EXPECT_EQ(sizes, expected);
    EXPECT_TRUE(grew);
    EXPECT_EQ(first->cell.origin.x, firstCell.origin.x);
    EXPECT_EQ(first->cell.origin.y, firstCell.origin.y);
    EXPECT_EQ(coverageIn(atlas, *first), firstCoverage);
}

} // namespace
