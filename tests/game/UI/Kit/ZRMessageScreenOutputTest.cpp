/*
 * Checks the overlay that shows stacked toasts and a broadcast banner above a scene. startScene
 * builds a new director, scene and overlay for a design size, and a test may call it again. step
 * advances the clock in frames of a sixtieth of a second, so that tables of times can be walked,
 * and toasts gathers the labels while leaving out the banner, which is a child of the same
 * overlay. The overlay is a shared instance that dies with its scene, so a new one can be had only
 * after the old one is released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Data/ZRCommon.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace {

// A scene showing the overlay, with the overlay's art and font from the fixtures.
class ZRMessageScreenOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/overlays");
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("overlay.plist"));
        startScene(eng::Size(1024, 768));
    }

    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        // Comes after the director and the pool have let go of the scene, so the next test
        // measures its own screen.
        VisibleArea::reset();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    void startScene(const eng::Size& design)
    {
        eng::Director::resetInstance();
        // The previous overlay has to be destroyed before getInstance is called below; otherwise
        // its toasts would carry over into the new scene.
        eng::AutoreleasePool::current().drain();
        VisibleArea::reset();
        eng::Director::getInstance()->setFrameSize(design);
        // Frame and design are the same size, so nothing is cropped and VisibleArea::top() is the
        // top of the design.
        eng::Director::getInstance()->setDesignResolutionSize(design);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        overlay_ = ZRMessageScreenOutput::getInstance();
        ASSERT_NE(overlay_, nullptr);
        scene_->addChild(overlay_, 100);
    }

    static void step(float seconds)
    {
        // The time is turned into a whole number of frames first, so step(8.5f) runs exactly 510;
        // adding up float times would drift over such lengths.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    std::vector<eng::LabelBMFont*> toasts() const
    {
        std::vector<eng::LabelBMFont*> result;
        // Toasts share one z order and come in the order they were pushed, so index 0 is the
        // oldest.
        for (eng::Node* child : overlay_->getChildren()) {
            if (child->getTag() == ZRMessageScreenOutput::kBannerTag)
                continue;
            auto* toast = dynamic_cast<eng::LabelBMFont*>(child);
            // These checks record a failure without leaving the helper, which is why the pointer
            // is tested again below.
            EXPECT_NE(toast, nullptr);
            EXPECT_EQ(toast ? toast->getZOrder() : -1, 0);
            if (toast)
                result.push_back(toast);
        }
        return result;
    }

    eng::Scene* scene_ = nullptr;
    ZRMessageScreenOutput* overlay_ = nullptr;
    // Created with the fixture, so it also gathers errors logged during SetUp.
    LogCapture log_;
};

TEST_F(ZRMessageScreenOutputTest, ToastsStackUpwardAndLeaveTheBannerInPlace)
{
    struct Case {
        eng::Size design;
        float scale;
    };
    // The distances grow with the design: at scale 2 the banner hangs 216 instead of 108 below the
    // top, and toasts stand 72 instead of 36 apart.
    const Case cases[] = {{eng::Size(1024, 768), 1}, {eng::Size(2048, 1536), 2}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.design.toString());
        startScene(testCase.design);
        eng::Node* banner = overlay_->getChildByTag(ZRMessageScreenOutput::kBannerTag);
        ASSERT_NE(banner, nullptr);
        const eng::Point bannerPlace = banner->getPosition();
        EXPECT_EQ(bannerPlace, VisibleArea::top() - eng::Point(0, 108 * testCase.scale));
        EXPECT_EQ(banner->getZOrder(), 1);
        EXPECT_FALSE(banner->isVisible());

        overlay_->pushMessage("oldest");
        // The first toast is half a second old when the other two arrive in one frame; the spacing
        // must come out the same either way.
        step(0.5f);
        overlay_->pushMessage("middle");
        overlay_->pushMessage("newest");

        const std::vector<eng::LabelBMFont*> shown = toasts();
        ASSERT_EQ(shown.size(), 3u);
        // On a height of 768 the newest toast stands at about 546, and the oldest, lifted by two
        // later pushes, at about 618.
        const float newestY = testCase.design.height * 0.711f;
        const struct {
            const char* text;
            float y;
        } expected[] = {
            {"oldest", newestY + 72 * testCase.scale},
            {"middle", newestY + 36 * testCase.scale},
            {"newest", newestY},
        };
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->getString(), expected[i].text);
            EXPECT_FLOAT_EQ(shown[i]->getPositionX(), testCase.design.width * 0.5f);
            EXPECT_NEAR(shown[i]->getPositionY(), expected[i].y, 0.01f);
        }
        // Pushing toasts lifts the other toasts but must not move the banner along with them.
        EXPECT_EQ(banner->getPosition(), bannerPlace);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(ZRMessageScreenOutputTest, EveryToastShowsThreeSecondsFadesTwoAndGoes)
{
    struct Case {
        // Seconds since the first push. The fade runs from 3 to 5 s, so at 4.0 half of 255 is
        // left, about 128, and at 4.9 a twentieth, about 13.
        float at;
        std::size_t count;
        int opacity;  // of the older toast, -1 once it is gone
    };
    // The empty toast is pushed 1 s after the first; it still lifts it and lives its 5 s.
    const Case timeline[] = {
        {2.9f, 2, 255}, {4.0f, 2, 128}, {4.9f, 2, 13}, {5.1f, 1, -1}, {5.9f, 1, -1}, {6.1f, 0, -1},
    };
    overlay_->pushMessage("first");
    step(1.0f);
    overlay_->pushMessage("");
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_NEAR(toasts()[0]->getPositionY(), 768 * 0.711f + 36, 0.01f);

    float now = 1.0f;
    for (const Case& testCase : timeline) {
        // The table holds absolute times, so each row steps only the difference from the row
        // before.
        step(testCase.at - now);
        now = testCase.at;
        const std::vector<eng::LabelBMFont*> shown = toasts();
        ASSERT_EQ(shown.size(), testCase.count) << "at " << testCase.at;
        if (testCase.opacity >= 0) {
            // One frame of the fade changes the opacity by about 2, so a tolerance of 3 covers
            // being a frame off.
            EXPECT_NEAR(shown[0]->getOpacity(), testCase.opacity, 3) << "at " << testCase.at;
        }
    }
    // The remaining child is the banner, which stays in the overlay even when it is hidden.
    EXPECT_EQ(overlay_->getChildrenCount(), 1u);
    EXPECT_NE(overlay_->getChildByTag(ZRMessageScreenOutput::kBannerTag), nullptr);
}

TEST_F(ZRMessageScreenOutputTest, SecondBroadcastReplacesTheFirstAndRestartsItsWait)
{
    eng::Scale9Sprite* banner = overlay_->getBanner();
    ZRShadowLabel* text = overlay_->getBannerText();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(banner->getPreferredSize(), eng::Size(800, 39));
    EXPECT_EQ(banner->getAnchorPoint(), eng::Point(0.5f, 1.0f));
    EXPECT_EQ(text->getParent(), banner);

    overlay_->pushBoardcastMessage("server maintenance");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_EQ(text->getString(), "server maintenance");
    // The middle of the 800 by 39 banner, in the banner's own coordinates.
    EXPECT_EQ(text->getLabel()->getPosition(), eng::Point(400, 19.5f));

    // A broadcast stays for 7 s and then fades for 3 s, so 8.5 s is 1.5 s into the fade.
    step(8.5f);  // halfway through the first fade
    EXPECT_NEAR(banner->getOpacity(), 128, 3);
    EXPECT_NEAR(text->getLabel()->getDisplayedOpacity(), 128, 3);  // the text fades with it
    // Had the first fade gone on, the banner would vanish 1.5 s from here; the row at 6.9 s shows
    // that the wait began anew.
    overlay_->pushBoardcastMessage("double gold");
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_EQ(text->getString(), "double gold");

    struct Case {
        float after;  // seconds since the second broadcast
        bool visible;
        int opacity;
        const char* text;
    };
    const Case timeline[] = {
        {6.9f, true, 255, "double gold"},
        {8.5f, true, 128, "double gold"},
        {10.1f, false, 0, ""},
    };
    float now = 0;
    for (const Case& testCase : timeline) {
        step(testCase.after - now);
        now = testCase.after;
        SCOPED_TRACE(testCase.after);
        EXPECT_EQ(banner->isVisible(), testCase.visible);
        EXPECT_NEAR(banner->getOpacity(), testCase.opacity, 3);
        EXPECT_EQ(text->getString(), testCase.text);
    }
}

TEST_F(ZRMessageScreenOutputTest, RemovingAllToastsLeavesTheBroadcastFading)
{
    overlay_->pushBoardcastMessage("clan war starts");
    overlay_->pushMessage("one");
    overlay_->pushMessage("two");
    // Outlasts both toasts, which live 5 s, while the banner is halfway through its fade.
    step(8.5f);
    ASSERT_EQ(toasts().size(), 0u);
    overlay_->pushMessage("three");
    overlay_->pushMessage("four");

    overlay_->removeAllMessage();

    EXPECT_TRUE(toasts().empty());
    eng::Scale9Sprite* banner = overlay_->getBanner();
    ASSERT_EQ(overlay_->getChildByTag(ZRMessageScreenOutput::kBannerTag), banner);
    // The action still running is the banner's wait and fade; stopping it would leave the banner
    // half faded on the screen.
    EXPECT_EQ(banner->numberOfRunningActions(), 1u);
    // Brings the broadcast to 9 s, two thirds through the fade, so 255 / 3 = 85 is left.
    step(0.5f);
    EXPECT_NEAR(banner->getOpacity(), 85, 3);
    // 10.1 s in all, just past the end of the fade.
    step(1.1f);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(ZRMessageScreenOutputTest, ShowTipsReachesTheOverlayOnlyWhileItIsOnStage)
{
    // The overlay is on stage and counted here, so taking off 1 leaves the number to which the
    // count must return once it has left.
    const std::size_t othersObserving =
        eng::NotificationCenter::getInstance().observerCount("NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT") - 1;
    showTips("not enough gold");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->getString(), "not enough gold");

    // Anything but a text is refused with a logged error.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT",
                                                            eng::Integer::create(3));
    // A post with no object at all is the second refusal, hence two errors and still one toast.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT");
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(log_.errors().size(), 2u);

    // Leaving the scene destroys the overlay (once the frame ends); the next one starts empty.
    scene_->removeChild(overlay_, true);
    // The overlay must have stopped listening as soon as it left the scene, even before the frame
    // ends.
    showTips("nobody hears this");
    step(1.0f / 60);
    ZRMessageScreenOutput* next = ZRMessageScreenOutput::getInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getChildrenCount(), 1u);
    // The new overlay exists but is not on a stage, so creating it alone does not add an observer.
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT"),
              othersObserving);
}

TEST_F(ZRMessageScreenOutputTest, MissingArtIsLoggedAndNothingBreaks)
{
    scene_->removeChild(overlay_, true);
    // The frame end destroys the old overlay, so that getInstance builds a new one under the
    // changed resource root.
    step(1.0f / 60);
    // The caches have to be emptied as well; otherwise the frames and fonts loaded earlier would
    // still be found.
    eng::SpriteFrameCache::resetInstance();
    eng::BitmapFontConfig::purgeCache();
    eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/overlays/home_map");

    overlay_ = ZRMessageScreenOutput::getInstance();
    ASSERT_NE(overlay_, nullptr);
    scene_->addChild(overlay_);
    EXPECT_EQ(overlay_->getBanner(), nullptr);
    const std::size_t errorsAtCreation = log_.errors().size();
    // Only a lower bound, so the test does not depend on how many messages the missing art causes.
    EXPECT_GE(errorsAtCreation, 1u);

    overlay_->pushMessage("lost");
    overlay_->pushBoardcastMessage("lost too");
    overlay_->hideBoardcast();
    overlay_->removeMessage(nullptr);
    overlay_->removeAllMessage();
    // Longer than a toast lives, so actions that were started anyway would have run out by now.
    step(6.0f);
    // Zero rather than one: without its art the banner was not created either.
    EXPECT_EQ(overlay_->getChildrenCount(), 0u);
    EXPECT_GE(log_.errors().size(), errorsAtCreation + 2);
}

}  // namespace
