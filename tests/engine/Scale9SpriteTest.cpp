/*
 * Checks how a nine-piece sprite is cut, stretched and drawn, from its factory calls to its render
 * commands. Sprites are built from sheets the fixture loads, may be given a preferred size, and
 * have their slices() or a captured DrawList compared with rectangles worked out by hand. Pieces
 * are expected left to right and bottom to top, so front() is the bottom-left one and back() the
 * top-right. Local rectangles measure y from the bottom, texture rectangles from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/DisplayFixture.h"

namespace {

class Scale9SpriteTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("other.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
        // Cleared last, after both sheets are loaded, because a test counts errors exactly: a line
        // left over from loading would be added to its expected 3.
        log_.clear();
    }
};

TEST_F(Scale9SpriteTest, SizesAndInsetsOfEachWayOfMakingOne)
{
    struct Case {
        const char* label;
        eng::Scale9Sprite* sprite;
        eng::Size originalSize;
        eng::Rect capInsets;
    };
    // In the oversized case the origin (25, 2) stays and only the size is cut: 30 - 25 = 5 wide
    // and 20 - 2 = 18 high.
    const Case cases[] = {
        // The frame button_face.png is 30 x 20: default insets are the middle third.
        {"frame, default insets", eng::Scale9Sprite::createWithSpriteFrameName("button_face.png"), {30, 20},
         {10, 20.0f / 3, 10, 20.0f / 3}},
        {"frame, explicit insets", eng::Scale9Sprite::createWithSpriteFrameName("button_face.png", {5, 4, 20, 10}),
         {30, 20}, {5, 4, 20, 10}},
        // Insets reaching past the picture are cut to it.
        {"frame, oversized insets", eng::Scale9Sprite::createWithSpriteFrameName("button_face.png", {25, 2, 40, 40}),
         {30, 20}, {25, 2, 5, 18}},
        {"file", eng::Scale9Sprite::create("button.png"), {30, 20}, {10, 20.0f / 3, 10, 20.0f / 3}},
        {"part of a file", eng::Scale9Sprite::create("sheet.png", {0, 0, 16, 16}, {4, 4, 8, 8}), {16, 16},
         {4, 4, 8, 8}},
        {"empty", eng::Scale9Sprite::create(), {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getOriginalSize(), c.originalSize);
        EXPECT_EQ(c.sprite->getContentSize(), c.originalSize);
        EXPECT_EQ(c.sprite->getPreferredSize(), c.originalSize);
        EXPECT_EQ(c.sprite->getCapInsets(), c.capInsets);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(Scale9SpriteTest, MissingPicturesGiveNull)
{
    EXPECT_EQ(eng::Scale9Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
    EXPECT_EQ(eng::Scale9Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(eng::Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    // Each of the three failed calls leaves exactly one error, the null frame included.
    EXPECT_EQ(log_.errors().size(), 3u);
}

TEST_F(Scale9SpriteTest, PreferredSizeStretchesOnlyTheMiddle)
{
    // 30 x 20 picture, insets (5, 4, 20, 10): columns 5 | 20 | 5, rows from the top 4 | 10 | 6.
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName("button_face.png", {5, 4, 20, 10});
    // The caps keep their size and the centre takes the rest: 100 - 5 - 5 = 90 wide and 50 - 4 - 6
    // = 40 high.
    sprite->setPreferredSize(eng::Size(100, 50));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(100, 50));
    const std::vector<eng::Scale9Sprite::Slice> slices = sprite->slices();
    ASSERT_EQ(slices.size(), 9u);
    const eng::Rect expectedLocal[9] = {
        {0, 0, 5, 6}, {5, 0, 90, 6}, {95, 0, 5, 6},        // bottom row
        {0, 6, 5, 40}, {5, 6, 90, 40}, {95, 6, 5, 40},     // middle row
        {0, 46, 5, 4}, {5, 46, 90, 4}, {95, 46, 5, 4},     // top row
    };
    // The bottom row comes first here too, at y = 4 + 10 = 14. Source sizes do not change with the
    // preferred size.
    const eng::Rect expectedTexture[9] = {
        {0, 14, 5, 6}, {5, 14, 20, 6}, {25, 14, 5, 6},
        {0, 4, 5, 10}, {5, 4, 20, 10}, {25, 4, 5, 10},
        {0, 0, 5, 4}, {5, 0, 20, 4}, {25, 0, 5, 4},
    };
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(slices[index].local, expectedLocal[index]);
        EXPECT_EQ(slices[index].textureRect, expectedTexture[index]);
    }
}

TEST_F(Scale9SpriteTest, SizesBelowTheCapsShrinkTheCapsInProportion)
{
    struct Case {
        eng::Size size;
        // Pieces without width or height are left out, so this is remaining columns times rows: 5
        // x 20 keeps two columns and three rows, which makes 6.
        std::size_t pieces;
        // Caps shrink by size over cap sum: width 5 over 10 halves the left cap from 5 to 2.5.
        float leftWidth;
        float bottomHeight;
    };
    // Caps: 5 + 5 across, 4 (top) + 6 (bottom) down.
    const Case cases[] = {
        {{10, 10}, 4, 5, 6},     // exactly the caps: no middle row or column
        {{5, 20}, 6, 2.5f, 6},   // half the caps across; the middle row still stretches
        {{30, 5}, 6, 5, 3},      // half the caps down
        {{0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName("button_face.png", {5, 4, 20, 10});
        sprite->setPreferredSize(c.size);
        const std::vector<eng::Scale9Sprite::Slice> slices = sprite->slices();
        ASSERT_EQ(slices.size(), c.pieces);
        if (c.pieces == 0)
            continue;
        EXPECT_FLOAT_EQ(slices.front().local.size.width, c.leftWidth);
        EXPECT_FLOAT_EQ(slices.front().local.size.height, c.bottomHeight);
        // The last piece must end at the preferred size, so shrunk caps neither fall short nor
        // stick out.
        EXPECT_FLOAT_EQ(slices.back().local.maxX(), c.size.width);
        EXPECT_FLOAT_EQ(slices.back().local.maxY(), c.size.height);
    }
}

TEST_F(Scale9SpriteTest, DrawsEveryPieceInItsColourAtTheNodePlace)
{
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName("button_face.png");
    sprite->setPreferredSize(eng::Size(60, 40));
    // With this anchor the position is the bottom-left corner, so the far corner is (10 + 60, 20 +
    // 40) = (70, 60).
    sprite->setAnchorPoint(eng::Point(0, 0));
    sprite->setPosition(10, 20);
    sprite->setColor({200, 100, 50});
    // Opacity 0 must not drop pieces: all nine commands are still expected.
    sprite->setOpacity(0);
    eng::DrawList list;
    list.capture(*sprite);
    ASSERT_EQ(list.commands().size(), 9u);
    for (const eng::RenderCommand& command : list.commands()) {
        EXPECT_EQ(command.color, (eng::Color3B{200, 100, 50}));
        EXPECT_EQ(command.opacity, 0);
        EXPECT_EQ(command.frameName, "button_face.png");
    }
    EXPECT_EQ(list.commands().front().quad[0], eng::Point(10, 20));
    EXPECT_EQ(list.commands().back().quad[2], eng::Point(70, 60));
}

TEST_F(Scale9SpriteTest, RotatedFramesSliceTheStoredPicture)
{
    // turned.png shows 12 x 30 and is stored at (32, 0) as 30 x 12, turned a quarter.
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName("turned.png", {2, 3, 8, 24});
    const std::vector<eng::Scale9Sprite::Slice> slices = sprite->slices();
    // Picture row r from the top lies at stored column 30 - r, so the top rows 0..3 fill columns
    // 27..30 and start at x = 32 + 27 = 59. The rectangle's size stays in picture orientation, 2
    // wide by 3 high, although the stored area is 3 by 2.
    ASSERT_EQ(slices.size(), 9u);
    // Bottom-left piece: picture x 0..2, rows 27..30 from the top, i.e. the first 3 stored columns.
    EXPECT_EQ(slices.front().textureRect, eng::Rect(32, 0, 2, 3));
    // Top-right piece: picture x 10..12, rows 0..3: the last stored columns, stored rows 10..12.
    EXPECT_EQ(slices.back().textureRect, eng::Rect(59, 10, 2, 3));
}

} // namespace
