/*
 * Checks what sprites report about themselves and what they put into a draw list. Most tests
 * create a sprite from a file, a texture part or a named frame, capture it without a window and
 * compare the recorded command. The fixture loads one sheet up front and clears the log, so the
 * error counts in the tests start from zero. A trimmed frame is the recurring subtlety: size and
 * placement follow the full picture, while the quad and the texture rect cover only the stored
 * part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/DisplayFixture.h"

namespace {

class SpriteTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to be called by hand because this override hides it, and it comes
        // first since the sheet is loaded on top of it.
        DisplayFixture::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
        // The sheet contains a malformed frame whose error would otherwise be counted by the tests
        // below.
        log_.clear();
    }

    // The sprite's single quad, drawn with its parent at the world origin.
    static eng::RenderCommand drawnQuad(eng::Sprite& sprite)
    {
        eng::DrawList list;
        list.capture(sprite);
        // ASSERT_EQ returns without a value and so cannot be used in a function that returns one.
        // The check here is therefore not fatal, and the next line avoids calling front() on an
        // empty list.
        EXPECT_EQ(list.commands().size(), 1u);
        return list.commands().empty() ? eng::RenderCommand() : list.commands().front();
    }
};

TEST_F(SpriteTest, ContentSizeIsTheUntrimmedPictureSize)
{
    struct Case {
        const char* label;
        eng::Sprite* sprite;
        eng::Size contentSize;
        eng::Rect textureRect;
    };
    // The sprites are made while the table is built, so a failed creation shows up as a null
    // pointer in the loop, under its label.
    const Case cases[] = {
        {"whole file", eng::Sprite::create("button.png"), {30, 20}, {0, 0, 30, 20}},
        {"part of a file", eng::Sprite::create("sheet.png", eng::Rect(4, 2, 10, 6)), {10, 6}, {4, 2, 10, 6}},
        {"untrimmed frame", eng::Sprite::createWithSpriteFrameName("plain.png"), {16, 16}, {0, 0, 16, 16}},
        {"trimmed frame", eng::Sprite::createWithSpriteFrameName("trimmed.png"), {20, 24}, {16, 0, 10, 12}},
        {"rotated frame", eng::Sprite::createWithSpriteFrameName("turned.png"), {12, 30}, {32, 0, 12, 30}},
        {"empty", eng::Sprite::create(), {0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getContentSize(), c.contentSize);
        EXPECT_EQ(c.sprite->getTextureRect(), c.textureRect);
        EXPECT_EQ(c.sprite->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    }
    // Covers all creations in the table, including the sprite with no picture, which is no error.
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(SpriteTest, MissingPicturesGiveNull)
{
    EXPECT_EQ(eng::Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(eng::Sprite::createWithTexture(nullptr), nullptr);
    // One error for each of the three calls: a missing file, a null frame and a null texture.
    EXPECT_EQ(log_.errors().size(), 3u);
}

TEST_F(SpriteTest, AMissingFrameIsLoggedOnceByName)
{
    // Stands for code that asks for the same picture on each frame: three misses of one name give
    // one message, and a different name gives its own.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("also_absent.png"), nullptr);
    ASSERT_EQ(log_.errors().size(), 2u);
    EXPECT_NE(log_.errors()[0].find("absent.png"), std::string::npos);
    EXPECT_NE(log_.errors()[1].find("also_absent.png"), std::string::npos);
}

TEST_F(SpriteTest, TrimmedFrameIsDrawnWhereTheUntrimmedPictureWouldBe)
{
    // 20 x 24 untrimmed, 10 x 12 stored, centre moved by (1, -2): the quad starts at
    // ((20 - 10) / 2 + 1, (24 - 12) / 2 - 2) = (6, 4); flipping mirrors the offset.
    struct Case {
        bool flipX;
        bool flipY;
        eng::Point quadOrigin;
    };
    // Without flips the offsets are 5 + 1 = 6 and 6 - 2 = 4. Flipping x turns the first into 5 - 1
    // = 4, flipping y the second into 6 + 2 = 8.
    const Case cases[] = {
        {false, false, {6, 4}},
        {true, false, {4, 4}},
        {false, true, {6, 8}},
        {true, true, {4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("trimmed.png");
        // With the anchor at the corner, the position is the corner of the untrimmed picture. The
        // default centre anchor would shift the quad by half of 20 x 24.
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(100, 50);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        const eng::RenderCommand command = drawnQuad(*sprite);
        const eng::Point origin = c.quadOrigin + eng::Point(100, 50);
        EXPECT_EQ(command.quad[0], origin);
        // Corner 2 lies diagonally opposite corner 0, so their difference is the stored size.
        // Unflipped, the quad runs from (106, 54) to (116, 66).
        EXPECT_EQ(command.quad[2], origin + eng::Point(10, 12));
        EXPECT_EQ(command.flipX, c.flipX);
        EXPECT_EQ(command.flipY, c.flipY);
        EXPECT_EQ(command.frameName, "trimmed.png");
        // The rect stays the same for all flips; mirroring is carried by the two flags alone.
        EXPECT_EQ(command.textureRect, eng::Rect(16, 0, 10, 12));
    }
}

TEST_F(SpriteTest, CommandCarriesColourOpacityBlendAndProgram)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(127);
    sprite->setBlendFunc({eng::blend::One, eng::blend::OneMinusDestinationAlpha});
    // Drawn once before a program is set: 0 in the command means the sprite has none of its own.
    EXPECT_EQ(drawnQuad(*sprite).shaderProgram, 0u);
    eng::ShaderProgram* program = eng::ShaderProgram::create();
    sprite->setShaderProgram(program);

    const eng::RenderCommand command = drawnQuad(*sprite);
    EXPECT_EQ(command.kind, eng::RenderCommand::Kind::Quad);
    EXPECT_EQ(command.node, sprite);
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas. The colour arrives as it was set, not multiplied by the opacity of 127.
    EXPECT_EQ(command.color, (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(command.opacity, 127);
    EXPECT_EQ(command.blend, (eng::BlendFunc{eng::blend::One, eng::blend::OneMinusDestinationAlpha}));
    EXPECT_EQ(command.shaderProgram, program->getProgramId());
    EXPECT_EQ(command.texturePath, ZR_TEST_FIXTURES "/display/sheet.png");
    // Centre anchor at the origin: the 16 x 16 quad is centred there.
    EXPECT_EQ(command.quad[0], eng::Point(-8, -8));
    EXPECT_EQ(command.quad[2], eng::Point(8, 8));
}

TEST_F(SpriteTest, TextureRectAndDisplayFrameChangeWhatIsShown)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
    // A bar cut to a fraction keeps its origin and height.
    sprite->setTextureRect(eng::Rect(0, 0, 4, 16));
    // A rect set by hand also becomes the content size, here a quarter of the 16 wide picture.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(4, 16));
    EXPECT_EQ(drawnQuad(*sprite).frameName, "");

    eng::SpriteFrame* run = eng::SpriteFrameCache::getInstance().spriteFrameByName("run_3.png");
    sprite->setDisplayFrame(run);
    EXPECT_TRUE(sprite->isFrameDisplayed(run));
    EXPECT_EQ(sprite->displayFrame(), run);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    EXPECT_EQ(drawnQuad(*sprite).frameName, "run_3.png");

    sprite->setDisplayFrame(nullptr);
    // A null frame is refused with an error and the sprite goes on showing the one it had.
    EXPECT_EQ(sprite->displayFrame(), run);
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(SpriteTest, InvisibleAndEmptySpritesDrawNothing)
{
    eng::Sprite* parent = eng::Sprite::create();
    eng::Sprite* hidden = eng::Sprite::create("button.png");
    eng::Sprite* shown = eng::Sprite::create("button.png");
    hidden->setVisible(false);
    parent->addChild(hidden);
    // The order of -1 puts this child behind its parent, so that children drawn before the parent
    // are covered too.
    parent->addChild(shown, -1);
    eng::DrawList list;
    list.capture(*parent);
    // The parent has no picture and adds no command itself, yet its visible child is still drawn.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands().front().node, shown);
}

TEST_F(SpriteTest, BatchTakesOnlySpritesOfItsTexture)
{
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("sheet.png", 5);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 5u);
    batch->addChild(eng::Sprite::createWithSpriteFrameName("run_1.png"));
    batch->addChild(eng::Sprite::createWithSpriteFrameName("run_2.png"), 1, 7);
    EXPECT_TRUE(log_.errors().empty());
    // Both additions are refused with an error each: the first sprite uses another texture, and
    // the plain node is no sprite at all.
    batch->addChild(eng::Sprite::create("button.png"));
    batch->addChild(eng::Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(log_.errors().size(), 2u);

    eng::DrawList list;
    list.capture(*batch);
    ASSERT_EQ(list.commands().size(), 2u);
    // The second sprite was added with order 1, so it is drawn after the one added with the
    // default order.
    EXPECT_EQ(list.commands()[1].frameName, "run_2.png");
    EXPECT_EQ(eng::SpriteBatchNode::create("missing.png"), nullptr);
}

} // namespace
