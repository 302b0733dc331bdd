/*
 * Checks labels drawn from bitmap fonts, from the parsed font description up to the laid out
 * label. Labels built through create read a font from the fixture folder, and their size, line
 * origins and glyph rectangles are compared with sums worked out from its metrics. The parser is
 * also fed text directly, to pin down how it treats odd fields, repeated characters and absent
 * ones. The last test covers the simpler labels whose characters are equal cells of one picture.
 * The fixture resets shared file and font state around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"

namespace {

// digits.fnt: line height 32; '0' '1' '2' advance 16, 'A' 20, 'V' 18 with the pair "AV" -3,
// ' ' 8, '无' 30; its page is "digits page.png".
const std::string Font = "fonts/digits.fnt";

// The file utilities and the font cache are shared by the whole process, so both are cleared
// before and after a test; otherwise a resource root or a parsed font could carry over into the
// next one.
class LabelBMFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/controls");
        eng::BitmapFontConfig::purgeCache();
    }

    void TearDown() override
    {
        // The tests never delete the labels they create, so the pool is drained first, letting
        // labels go before the font cache and file utilities are reset.
        eng::AutoreleasePool::current().drain();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }
};

TEST_F(LabelBMFontTest, ContentSizeComesFromAdvancesKerningAndLineHeight)
{
    struct Case {
        std::string text;
        float width;
        eng::Size size;
    };
    // "AV" is 20 - 3 + 18 = 35 wide, while "VA" has no pair and stays at 38. "10 2" is 16 + 16 + 8
    // + 16 = 56; limited to 40 it becomes "10" over "2", so the width falls to the 32 of the wider
    // line. A limit of 0 means no wrapping.
    const Case cases[] = {
        {"", 0, {0, 0}},
        {"0", 0, {16, 32}},
        {"AV", 0, {35, 32}},
        {"VA", 0, {38, 32}},
        {"无", 0, {30, 32}},
        {"0\n12", 0, {32, 64}},
        {"10 2", 0, {56, 32}},
        {"0?1", 0, {32, 32}},          // '?' is not in the font: skipped
        {"10 2", 40, {32, 64}},        // wraps at the space
        {"012012", 40, {32, 96}},      // a long word breaks between characters
    };
    for (const Case& c : cases) {
        eng::LabelBMFont* label = eng::LabelBMFont::create(c.text, Font, c.width, eng::TextAlignment::Left);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " in " << c.width;
    }
}

TEST_F(LabelBMFontTest, GlyphQuadsSitOnThePenFromTheLineTop)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create("AV\n1", Font);
    // The page is named next to the font file, whether or not the picture is there.
    const std::string fontPath = eng::FileUtils::getInstance().fullPathForFilename(Font);
    // 10 is the length of "digits.fnt", so the cut leaves the folder with its trailing slash.
    EXPECT_EQ(label->getTextureFile(), fontPath.substr(0, fontPath.size() - 10) + "digits page.png");
    const std::vector<eng::BitmapGlyphQuad>& quads = label->getGlyphQuads();
    // The newline makes no quad. A rectangle's y is its lower edge, the line top less yoffset and
    // height: 64 - 2 - 24 = 38 for 'A', and 32 - 4 - 22 = 6 for '1' on the second line. The count
    // is asserted because the indexing below depends on it.
    ASSERT_EQ(quads.size(), 3u);
    // 'A': pen 0, top of the first line at 64, yoffset 2, height 24.
    EXPECT_EQ(quads[0].rect, eng::Rect(0, 38, 20, 24));
    EXPECT_EQ(quads[0].textureRect, eng::Rect(48, 0, 20, 24));
    // 'V': pen 20 - 3.
    EXPECT_EQ(quads[1].rect, eng::Rect(17, 38, 18, 24));
    // '1' on the second line: xoffset 3, yoffset 4, height 22.
    EXPECT_EQ(quads[2].rect, eng::Rect(3, 6, 10, 22));
}

TEST_F(LabelBMFontTest, LinesAlignAcrossTheWidestLine)
{
    struct Case {
        eng::TextAlignment alignment;
        float secondLineX;
    };
    // "012" is 48 wide and "0" is 16, which leaves 32 to share out: none of it, half of it or all
    // of it goes before the short line.
    const Case cases[] = {
        {eng::TextAlignment::Left, 0},
        {eng::TextAlignment::Center, 16},
        {eng::TextAlignment::Right, 32},
    };
    for (const Case& c : cases) {
        eng::LabelBMFont* label = eng::LabelBMFont::create("012\n0", Font, 0, c.alignment);
        ASSERT_EQ(label->getLines().size(), 2u);
        EXPECT_EQ(label->getLines()[1].origin.x, c.secondLineX);
        EXPECT_EQ(label->getContentSize(), eng::Size(48, 64));
    }
}

TEST_F(LabelBMFontTest, MissingOrBrokenFontFilesGiveNoLabel)
{
    EXPECT_EQ(eng::LabelBMFont::create("0", "fonts/missing.fnt"), nullptr);
    EXPECT_EQ(eng::LabelBMFont::create("0", "fonts/no_common.fnt"), nullptr);
    EXPECT_EQ(eng::BitmapFontConfig::parse("", "x.fnt"), nullptr);

    // A label keeps its font when asked to switch to one that cannot be read.
    eng::LabelBMFont* label = eng::LabelBMFont::create("0", Font);
    // A failed switch must leave the name and the layout as they were, so both are checked.
    label->setFntFile("fonts/missing.fnt");
    EXPECT_EQ(label->getFntFile(), Font);
    EXPECT_EQ(label->getContentSize(), eng::Size(16, 32));
}

TEST_F(LabelBMFontTest, ParsingToleratesOddLines)
{
    // A field whose value is not a number reads as 0, tabs and runs of spaces separate fields as
    // one space does, and a carriage return before the newline does no harm. The quoted page name
    // keeps its space and is joined to the folder of the font path given to parse.
    const std::string text =
        "common lineHeight=20 base=x\n"
        "char id=48 xadvance=abc\n"
        "char id=-5 xadvance=9\n"
        "char id=49\txadvance=7   width=3 height=4\r\n"
        "kerning first=48 second=49 amount=-2\n"
        "junk line without fields\n"
        "page id=0 file=\"a b.png\"\n";
    auto config = eng::BitmapFontConfig::parse(text, "/fonts/odd.fnt");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lineHeight(), 20);
    EXPECT_EQ(config->base(), 0);
    EXPECT_EQ(config->advance(U'0'), 0);
    EXPECT_EQ(config->advance(U'1'), 7);
    EXPECT_EQ(config->kerning(U'0', U'1'), -2);
    EXPECT_EQ(config->pageFile(), "/fonts/a b.png");
}

TEST_F(LabelBMFontTest, EveryDescribedCharacterIsFoundAndNoOther)
{
    // The ids sit on both sides of 127 and 128 and at 0, with one far above, and the cases probe
    // the gaps beside them. A character without a line has a null glyph and an advance of 0.
    const std::string text =
        "common lineHeight=20 base=16\n"
        "char id=0 xadvance=2\n"
        "char id=127 xadvance=3\n"
        "char id=128 xadvance=4\n"
        "char id=20013 xadvance=5\n"
        "char id=127 xadvance=6\n";
    auto config = eng::BitmapFontConfig::parse(text, "/fonts/ranges.fnt");
    ASSERT_NE(config, nullptr);
    struct Case {
        char32_t character;
        bool found;
        float advance;
    };
    // A character given twice keeps its last line.
    const Case cases[] = {
        {0, true, 2}, {126, false, 0}, {127, true, 6}, {128, true, 4}, {129, false, 0}, {20013, true, 5}, {0x10FFFF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.character));
        EXPECT_EQ(config->glyph(c.character) != nullptr, c.found);
        EXPECT_EQ(config->advance(c.character), c.advance);
    }
}

TEST_F(LabelBMFontTest, AtlasLabelsAreFixedCellsFromTheStartCharacter)
{
    struct Case {
        std::string text;
        eng::Size size;
        std::vector<int> cells;
    };
    // A cell is the character's code less that of the start character: ',' is 44 and '0' is 48, so
    // '0' is cell 4. A character below the start has no cell but still takes up a full 23 of
    // width, and empty text keeps the height of a row.
    const Case cases[] = {
        {"", {0, 40}, {}},
        {"0", {23, 40}, {4}},
        {"12,5", {92, 40}, {5, 6, 0, 9}},
        {"+", {23, 40}, {eng::LabelAtlas::NoCell}},   // below ','
    };
    for (const Case& c : cases) {
        eng::LabelAtlas* label = eng::LabelAtlas::create(c.text, "number/number_5.png", 23, 40, ',');
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(label->getCells(), c.cells) << c.text;
    }
    eng::LabelAtlas* label = eng::LabelAtlas::create("0", "number/number_5.png", 23, 40, ',');
    label->setString("100");
    EXPECT_EQ(label->getContentSize(), eng::Size(69, 40));
    // Ten cells to a row in a 230-pixel picture.
    EXPECT_EQ(label->cellRect(12, 230), eng::Rect(46, 40, 23, 40));
    // Cell 12 above falls in column 2 of row 1, hence x = 2 * 23 = 46 and y = 40. NoCell has no
    // place in the picture and gives the default rectangle.
    EXPECT_EQ(label->cellRect(eng::LabelAtlas::NoCell, 230), eng::Rect());
    EXPECT_EQ(eng::LabelAtlas::create("0", "number/number_5.png", 0, 40, ','), nullptr);
}

} // namespace
