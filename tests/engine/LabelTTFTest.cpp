/*
 * Checks labels set in outline fonts, using real font files rather than made-up metrics. A label
 * asks the shared font cache for a face by name, measures and breaks its text with it, and takes
 * its content size from the result or from the dimensions it was given. The tests follow that path
 * through golden sizes, wrapping, alignment, later changes, font lookup with its fallbacks, and
 * kerning. The last one walks a node tree to see which labels reach the drawing step. File
 * utilities and font cache are shared state, reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/FontCache.h"
#include "engine/label/FontFace.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"

namespace {

// An absolute system folder: the tests that search it need the DejaVu fonts installed there.
const std::string DejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class LabelTTFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FontCache::resetInstance();
    }

    void TearDown() override
    {
        // Labels left in the pool are let go first, while the cache that supplied their faces
        // still exists.
        eng::AutoreleasePool::current().drain();
        eng::FontCache::resetInstance();
        eng::FileUtils::resetInstance();
    }
};

// Notes which nodes the walk hands over for drawing, in order, and draws nothing. The pointers are
// not owned and hold only while the tree lives.
class RecordingVisitor : public eng::NodeVisitor {
public:
    void drawNode(const eng::Node& node, const eng::AffineTransform&) override { drawn.push_back(&node); }
    std::vector<const eng::Node*> drawn;
};

// Golden sizes on the default face (Droid Sans Fallback, with DejaVu Sans for Latin letters and
// digits): screens are laid out from these, so they must not drift.
TEST_F(LabelTTFTest, ContentSizeIsTheMeasuredTextRoundedUp)
{
    struct Case {
        std::string text;
        float fontSize;
        eng::Size size;
        std::size_t lines;
    };
    // Rounding up applies to the whole block, not to each line: at size 20 one line gives 27 but
    // two give 53, not 54, so the true line height lies just above 26.
    const Case cases[] = {
        {"", 20, {0, 0}, 0},
        {"中文", 20, {40, 27}, 1},                  // ideographs advance one em
        {"中\n文字", 20, {40, 53}, 2},
        {"正在加载...", 24, {119, 32}, 1},
        {"Hello World", 24, {136, 32}, 1},
        {"0秒", 24, {40, 32}, 1},
        {"1小时1分", 21.6f, {93, 29}, 1},
    };
    for (const Case& c : cases) {
        eng::LabelTTF* label = eng::LabelTTF::create(c.text, "Arial", c.fontSize);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(label->getLines().size(), c.lines) << c.text;
    }
}

TEST_F(LabelTTFTest, DimensionsGiveTheBoxAndWrapInsideIt)
{
    struct Case {
        std::string text;
        eng::Size dimensions;
        eng::Size size;
        std::vector<float> lineWidths;
    };
    // A dimension of 0 leaves that side to the text. In a width of 50 two ideographs take 40 and a
    // third would need 60, so six make three lines. A given side is kept as it is, even when the
    // text is empty or, as with a height of 30, wider than the rest of the box suggests.
    const Case cases[] = {
        {"中文", {100, 50}, {100, 50}, {40}},
        {"中文中文中文", {50, 0}, {50, 79}, {40, 40, 40}},     // height follows the three lines
        {"中文中文中文", {0, 30}, {120, 30}, {120}},          // no width: no wrapping
        {"", {80, 20}, {80, 20}, {}},
    };
    for (const Case& c : cases) {
        eng::LabelTTF* label = eng::LabelTTF::create(c.text, "Arial", 20, c.dimensions, eng::TextAlignment::Left);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        std::vector<float> widths;
        for (const eng::TextLine& line : label->getLines())
            widths.push_back(line.width);
        EXPECT_EQ(widths, c.lineWidths) << c.text;
    }
}

TEST_F(LabelTTFTest, AlignmentsPlaceTheLinesInTheBox)
{
    // The unrounded line height is taken from the default face, since the origins depend on its
    // fraction. The text is 40 wide in a box of 100, so centring puts it at x 30 and right
    // alignment at 60.
    const float lineHeight = eng::FontCache::getInstance().faceForName("")->lineHeight(20);
    struct Case {
        eng::TextAlignment alignment;
        eng::VerticalTextAlignment vertical;
        eng::Point origin;
    };
    const Case cases[] = {
        {eng::TextAlignment::Left, eng::VerticalTextAlignment::Top, {0, 100 - lineHeight}},
        {eng::TextAlignment::Center, eng::VerticalTextAlignment::Center, {30, (100 - lineHeight) / 2}},
        {eng::TextAlignment::Right, eng::VerticalTextAlignment::Bottom, {60, 0}},
    };
    for (const Case& c : cases) {
        eng::LabelTTF* label =
            eng::LabelTTF::create("中文", "Arial", 20, eng::Size(100, 100), c.alignment, c.vertical);
        ASSERT_EQ(label->getLines().size(), 1u);
        EXPECT_FLOAT_EQ(label->getLines()[0].origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(label->getLines()[0].origin.y, c.origin.y);
    }
}

TEST_F(LabelTTFTest, ChangesRelayoutTheText)
{
    // Each setter must lay the text out again before the size is read. Three ideographs take 60 at
    // size 20 and 30 at size 10; a width of 20 then holds two of them, which gives two lines. With
    // the text gone, the fixed width stays and the free height drops to 0.
    eng::LabelTTF* label = eng::LabelTTF::create("中", "Arial", 20);
    label->setString("中文字");
    EXPECT_EQ(label->getContentSize(), eng::Size(60, 27));
    label->setFontSize(10);
    EXPECT_EQ(label->getContentSize(), eng::Size(30, 14));
    label->setDimensions(eng::Size(20, 0));
    EXPECT_EQ(label->getLines().size(), 2u);
    EXPECT_EQ(label->getContentSize().width, 20);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), eng::Size(20, 0));
}

TEST_F(LabelTTFTest, FontNamesResolveThroughSearchPathsAndFallBackToTheDefault)
{
    eng::FileUtils::getInstance().setSearchPaths({DejaVuFolder});
    struct Case {
        std::string fontName;
        std::string path;
    };
    // A name is found with or without its extension, and one that matches no file in the search
    // path ends at the default face.
    const Case cases[] = {
        {"DejaVuSans", DejaVuFolder + "/DejaVuSans.ttf"},
        {"DejaVuSans.ttf", DejaVuFolder + "/DejaVuSans.ttf"},
        {"Arial-BoldMT", eng::FontCache::DefaultFontPath},
        {"", eng::FontCache::DefaultFontPath},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::LabelTTF::create("a", c.fontName, 20)->getFontPath(), c.path) << c.fontName;
}

TEST_F(LabelTTFTest, UnreadableFontsFallBackAndNoFaceAtAllMeasuresNothing)
{
    eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/controls/fonts"});
    // A file that exists under the name but is no face.
    eng::LabelTTF* label = eng::LabelTTF::create("中文", "digits.fnt", 20);
    EXPECT_EQ(label->getFontPath(), eng::FontCache::DefaultFontPath);
    EXPECT_EQ(label->getContentSize(), eng::Size(40, 27));

    // A fresh cache gets its unusable default path before any label asks it for a face. With
    // neither the named font nor the default to be had, create still returns a label, with an
    // empty font path and zero size.
    eng::FontCache::resetInstance();
    eng::FontCache::getInstance().setDefaultFontPath("/nonexistent/face.ttf");
    eng::LabelTTF* faceless = eng::LabelTTF::create("中文", "Arial", 20);
    ASSERT_NE(faceless, nullptr);
    EXPECT_EQ(faceless->getFontPath(), "");
    EXPECT_EQ(faceless->getContentSize(), eng::Size(0, 0));
}

TEST_F(LabelTTFTest, ALabelOutlivingAResetOfTheFontsTakesItsFaceAgain)
{
    eng::LabelTTF* label = eng::LabelTTF::create("中文", "Arial", 20);
    ASSERT_NE(label, nullptr);
    // The reset drops the cache that supplied the label's face, so the next layout has to fetch
    // one from the new cache. Four ideographs at size 20 then measure 80.
    eng::FontCache::resetInstance();
    label->setString("中文中文");
    EXPECT_EQ(label->getFontPath(), eng::FontCache::DefaultFontPath);
    EXPECT_EQ(label->getContentSize(), eng::Size(80, 27));
}

TEST_F(LabelTTFTest, KerningNarrowsPairsOfAFaceThatHasIt)
{
    eng::FileUtils::getInstance().setSearchPaths({DejaVuFolder});
    eng::FontFace* face = eng::FontCache::getInstance().faceForName("DejaVuSans");
    ASSERT_TRUE(face->hasKerning());
    // The two advances added up are the width without kerning. At size 100 the pair's correction
    // is well over one unit, so the margin of 1 below keeps a mere rounding difference from
    // passing as kerning.
    const float apart = face->advance(U'A', 100) + face->advance(U'V', 100);
    eng::LabelTTF* label = eng::LabelTTF::create("AV", "DejaVuSans", 100);
    ASSERT_EQ(label->getLines().size(), 1u);
    EXPECT_LT(label->getLines()[0].width, apart - 1);
}

TEST_F(LabelTTFTest, TheRenderWalkGetsLabelsWithText)
{
    eng::Node* root = eng::Node::create();
    eng::LabelTTF* shown = eng::LabelTTF::create("中文", "Arial", 20);
    root->addChild(shown);
    root->addChild(eng::LabelTTF::create("", "Arial", 20));
    RecordingVisitor visitor;
    root->visit(visitor, eng::AffineTransform::identity());
    // Comparing the whole list proves that neither the plain root nor the empty label was handed
    // over, and that the shown label came exactly once.
    EXPECT_EQ(visitor.drawn, std::vector<const eng::Node*>{shown});
}

} // namespace
