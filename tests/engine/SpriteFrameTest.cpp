/*
 * Checks the cache that turns sheet files into named frames: what is read from a sheet, what is
 * skipped, and who keeps a frame alive. Tests load sheets by file name, look frames up by picture
 * name and compare the pointers, so the same frame object is meant and not just an equal one.
 * Loads and removals of a sheet are counted in pairs, and a name that two sheets share goes to the
 * later one until that sheet is removed. The log from the fixture shows which problems were
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/DisplayFixture.h"

namespace {

class SpriteFrameTest : public DisplayFixture {
protected:
    static eng::SpriteFrameCache& frames() { return eng::SpriteFrameCache::getInstance(); }
};

// The trimmed frame stores 10 x 12 of a 20 x 24 picture and keeps both sizes. The rotated one
// keeps its rect at 12 x 30, equal to its original size, so width and height are not swapped.
TEST_F(SpriteFrameTest, SheetFramesKeepRectOffsetRotationAndSourceSize)
{
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    struct Case {
        const char* name;
        eng::Rect rect;
        bool rotated;
        eng::Point offset;
        eng::Size originalSize;
    };
    const Case cases[] = {
        {"plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}},
        {"trimmed.png", {16, 0, 10, 12}, false, {1, -2}, {20, 24}},
        {"turned.png", {32, 0, 12, 30}, true, {0, 0}, {12, 30}},
        // No offset or rotation given: none.
        {"run_2.png", {8, 16, 8, 8}, false, {0, 0}, {8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SpriteFrame* frame = frames().spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize);
        EXPECT_EQ(frame->getName(), c.name);
        // The frame must share the texture cache's object for the sheet's picture, not hold a
        // second copy of it.
        EXPECT_EQ(frame->getTexture(), eng::TextureCache::getInstance().textureForKey("sheet.png"));
    }
    // The malformed frame is skipped with an error; the rest of the sheet loads.
    EXPECT_EQ(frames().spriteFrameByName("broken.png"), nullptr);
    // The count is higher than the table above because the sheet also holds frames that are not
    // listed there.
    EXPECT_EQ(frames().frameCount(), 6u);
    EXPECT_EQ(log_.errors().size(), 1u);
}

// A sheet spread over pages: a frame that names a picture of its own lies on that picture, the
// others on the sheet's; a frame whose page is missing is skipped and the rest still load.
TEST_F(SpriteFrameTest, FramesLieOnThePagesTheyName)
{
    ASSERT_TRUE(frames().addSpriteFramesWithFile("pages.plist"));
    const eng::SpriteFrame* first = frames().spriteFrameByName("first_page.png");
    const eng::SpriteFrame* second = frames().spriteFrameByName("second_page.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTexture(), eng::TextureCache::getInstance().textureForKey("sheet.png"));
    EXPECT_EQ(second->getTexture(), eng::TextureCache::getInstance().textureForKey("button.png"));
    EXPECT_EQ(second->getRect(), eng::Rect(2, 2, 20, 10));
    EXPECT_EQ(frames().spriteFrameByName("lost_page.png"), nullptr);
    // Two of the three names looked up were added. The load still returned true, so one missing
    // page does not fail the sheet, though it is logged.
    EXPECT_EQ(frames().frameCount(), 2u);
    EXPECT_FALSE(log_.errors().empty());

    // Removal goes by the sheet's file, so it takes the frames on both pages, whichever picture
    // they lie on.
    frames().removeSpriteFramesFromFile("pages.plist");
    EXPECT_EQ(frames().frameCount(), 0u);
}

TEST_F(SpriteFrameTest, UnknownNamesGiveNullWithoutAnError)
{
    frames().addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(frames().spriteFrameByName("nowhere.png"), nullptr);
    EXPECT_EQ(frames().spriteFrameByName(""), nullptr);
    // Loading this sheet already logs an error for its malformed frame. Clearing the log here
    // leaves the count below to the sprite's failed creation alone.
    log_.clear();
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
    EXPECT_EQ(log_.errors().size(), 1u);
}

TEST_F(SpriteFrameTest, UnusableSheetsAddNothing)
{
    // The last entry is a picture, not a property list, so content that cannot be parsed is
    // covered as well as absent files and unsuitable sheets.
    const char* sheets[] = {"missing.plist", "no-texture.plist", "format3.plist", "sheet.png"};
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        // Cleared for each sheet, so that every one has to report an error of its own.
        log_.clear();
        EXPECT_FALSE(frames().addSpriteFramesWithFile(sheet));
        EXPECT_FALSE(log_.errors().empty());
    }
    EXPECT_EQ(frames().frameCount(), 0u);
}

TEST_F(SpriteFrameTest, RemovingASheetSparesNamesAnotherSheetTookOver)
{
    frames().addSpriteFramesWithFile("sheet.plist");
    frames().addSpriteFramesWithFile("other.plist");
    eng::SpriteFrame* replaced = frames().spriteFrameByName("plain.png");
    ASSERT_NE(replaced, nullptr);
    // The later sheet wins a shared name: plain.png is 16 x 16 in the first sheet and 30 x 20 now.
    EXPECT_EQ(replaced->getRect(), eng::Rect(0, 0, 30, 20));

    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), nullptr);
    // The name now belongs to the other sheet, so removing the first one must leave this very
    // object in place.
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), replaced);
    EXPECT_NE(frames().spriteFrameByName("button_face.png"), nullptr);

    // The sheet can be loaded again after removal.
    EXPECT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(frames().spriteFrameByName("trimmed.png"), nullptr);
}

TEST_F(SpriteFrameTest, RemovingASheetGivesTakenOverNamesBackToTheSheetStillLoaded)
{
    // A screen's own sheet repeats a picture of a sheet every screen keeps; closing the screen
    // must leave that picture to the others.
    frames().addSpriteFramesWithFile("sheet.plist");
    eng::SpriteFrame* kept = frames().spriteFrameByName("plain.png");
    ASSERT_NE(kept, nullptr);
    frames().addSpriteFramesWithFile("other.plist");
    // Makes sure the name really changed hands; without that, the check after the removal would
    // pass without proving anything.
    ASSERT_NE(frames().spriteFrameByName("plain.png"), kept);

    frames().removeSpriteFramesFromFile("other.plist");
    // The first sheet's own frame object comes back, not a newly read one. The cache therefore has
    // to hold on to a frame while another sheet covers its name.
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), kept);
    EXPECT_EQ(frames().spriteFrameByName("button_face.png"), nullptr);
    EXPECT_NE(frames().spriteFrameByName("trimmed.png"), nullptr);

    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames().spriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(frames().frameCount(), 0u);
}

TEST_F(SpriteFrameTest, ASheetsFramesGoWithItsLastUser)
{
    // Two screens load the sheet; the first to close must not take the other's frames.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    // The second load returns true as well and counts as another user, so two removals are needed
    // before the frames go.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_NE(frames().spriteFrameByName("trimmed.png"), nullptr);

    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), nullptr);
    EXPECT_EQ(frames().frameCount(), 0u);
    // A release with no user left changes nothing, and a later load counts from one again.
    frames().removeSpriteFramesFromFile("sheet.plist");
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    // One removal is enough after one load. Had the surplus release above been counted, load and
    // release would no longer match.
    frames().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames().spriteFrameByName("trimmed.png"), nullptr);
}

TEST_F(SpriteFrameTest, FramesOutliveTheCacheWhileASpriteShowsThem)
{
    frames().addSpriteFramesWithFile("sheet.plist");
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite comes autoreleased, so without this the drain below would destroy it. The
    // matching release is at the end of the test.
    sprite->retain();
    frames().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    // Draining carries out the releases still pending in the pool, so what survives does so
    // because the sprite holds it and not because the pool has yet to empty.
    eng::AutoreleasePool::current().drain();
    ASSERT_NE(sprite->displayFrame(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64);
    sprite->release();
}

} // namespace
