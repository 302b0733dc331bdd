/*
 * Tests the opening story by stepping the director by hand and comparing its pages, children,
 * pictures and sent requests at chosen times. Pages turn through timers or through callNextStep(),
 * and a tap does not cancel a timer that is already running, so the two can overlap. When all
 * pages are built, a further turn stores step 2, and the end stores it again when its own time
 * comes. Times are measured from the opening of the story.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/game/UI/Tutorial/GuideStageFixture.h"
#include "tests/support/QueuedRequests.h"

namespace {

// Checks stand a little before and after an expected moment, such as 4.9 and 5.1 for 5 s, so that
// one frame more or less does not decide them.
constexpr float kFrame = 0.05f;
// The story's own children on page 1: background, caption, centre, left and right pictures.
constexpr unsigned kFirstPageParts = 5;
// Page 2 adds the lower picture; the end adds two pictures and the hint.
constexpr unsigned kStoryParts = kFirstPageParts + 1;
// That makes 5 + 1 + 3 = 9 children, against 6 before the end.
constexpr unsigned kEndParts = kStoryParts + 3;

class ZRGuideP1Test : public GuideStageFixture {
protected:
    void SetUp() override
    {
        GuideStageFixture::SetUp();
        // The tutorial starts at 0 so that the later change to step 2 can be seen.
        arriveAtStep(0);
    }

    void TearDown() override
    {
        // The story is null when a test never opened it or has removed it already.
        if (story_)
            story_->removeFromParentAndCleanup(true);
        story_ = nullptr;
        GuideStageFixture::TearDown();
    }

    // Tests open the story themselves, because one of them has to set the frame size before any
    // story is made.
    void open()
    {
        story_ = ZRGuideP1::create();
        ASSERT_NE(story_, nullptr);
        scene_->addChild(story_);
    }

    // Steps the director until the story's clock reads the time, in frames of 0.05 s.
    void runUntil(float seconds)
    {
        // The argument is a time on the story's clock, not a duration. Half a frame of slack
        // absorbs rounding in the sum: for 0.5 the loop stops after 10 frames even if they add up
        // to slightly less, where a plain comparison might run an eleventh.
        while (clock_ + kFrame / 2 < seconds) {
            eng::Director::getInstance()->stepFrame(kFrame);
            clock_ += kFrame;
        }
    }

    // The "init" values the story sent since the last call.
    static std::vector<std::string> sentSteps()
    {
        std::vector<std::string> steps;
        for (const auto& request : takeQueuedRequests())
            steps.push_back(std::string(request->getRoute()) + " " + requestBody(*request));
        return steps;
    }

    static bool shows(const eng::Sprite* sprite, const char* frame)
    {
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }

    // Belongs to the scene once added; this is a plain pointer that must be cleared when the story
    // is removed.
    ZRGuideP1* story_ = nullptr;
    float clock_ = 0;
};

const std::string kStepTwoSent = R"(player.playerHandler.update {"init":2})";

} // namespace

TEST_F(ZRGuideP1Test, WithoutTapsThePagesTurnAtFiveAndNineAndAHalfSecondsAndTheEndStoresStepTwo)
{
    open();
    EXPECT_EQ(story_->getPageCount(), 1);
    EXPECT_EQ(story_->getCaption()->getString(), "苍岭的战火正在持续蔓延，英勇的防卫者们为长久的和平而奋战。");
    EXPECT_EQ(story_->getLowerPicture(), nullptr);
    runUntil(4.9f);
    EXPECT_EQ(story_->getPageCount(), 1);
    runUntil(5.1f);
    EXPECT_EQ(story_->getPageCount(), 2);
    EXPECT_EQ(story_->getCaption()->getString(), "首领带领自己的子民建造家园，攻城略地，抢夺资源！");
    EXPECT_FALSE(story_->getLeftPicture()->isVisible());
    EXPECT_FALSE(story_->getRightPicture()->isVisible());
    // Page 2 lasts 4.5 s, so it gives way at 5 + 4.5 = 9.5 s.
    runUntil(9.4f);
    EXPECT_EQ(story_->getPageCount(), 2);
    runUntil(9.6f);
    EXPECT_EQ(story_->getPageCount(), 3);
    EXPECT_EQ(story_->getCaption()->getString(), "然而，落后意味着被掠夺......");
    // The end comes 1.5 s after page 3, at about 11 s. Just before that the story still has its 6
    // parts, and neither the step nor the queue has changed.
    runUntil(10.95f);
    EXPECT_EQ(story_->getChildrenCount(), kStoryParts);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), 0);
    EXPECT_TRUE(sentSteps().empty());
    runUntil(11.25f);
    EXPECT_EQ(story_->getChildrenCount(), kEndParts);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), ZRGuideP1::kStoryEndStep);
    EXPECT_EQ(sentSteps(), std::vector<std::string>{kStepTwoSent});
    // The flashes end faded out.
    EXPECT_EQ(story_->getLowerPicture()->getOpacity(), 0);
}

TEST_F(ZRGuideP1Test, ThreeQuickTapsBuildTheLaterPagesAndStoreStepTwoAtTheThirdWhileTheEndStillWaitsItsTime)
{
    open();
    runUntil(0.5f);
    story_->callNextStep();
    EXPECT_EQ(story_->getPageCount(), 2);
    story_->callNextStep();
    EXPECT_EQ(story_->getPageCount(), 3);
    EXPECT_TRUE(sentSteps().empty());
    // With all three pages built, this tap has no page left to turn. It stores step 2 at once but
    // does not bring the end forward.
    story_->callNextStep();
    EXPECT_EQ(ZRResourcesManager::getInstance()->getGuideStep(), ZRGuideP1::kStoryEndStep);
    EXPECT_EQ(sentSteps(), std::vector<std::string>{kStepTwoSent});
    EXPECT_EQ(story_->getChildrenCount(), kStoryParts);
    // The end is due 1.5 s after page 3 was built at 0.5 s, so it appears at 2.0 s.
    runUntil(1.9f);
    EXPECT_EQ(story_->getChildrenCount(), kStoryParts);
    runUntil(2.1f);
    EXPECT_EQ(story_->getChildrenCount(), kEndParts);
    // The end stores step 2 once more.
    EXPECT_EQ(sentSteps(), std::vector<std::string>{kStepTwoSent});
}

TEST_F(ZRGuideP1Test, ATapTurnsThePageAndThePendingTimerStillTurnsTheNextOne)
{
    open();
    runUntil(1);
    story_->callNextStep();
    EXPECT_EQ(story_->getPageCount(), 2);
    runUntil(4.9f);
    EXPECT_EQ(story_->getPageCount(), 2);
    // Page 1's timer was not cancelled by the tap. It fires at 5 s and turns whatever page is
    // showing, here from 2 to 3.
    runUntil(5.1f);
    EXPECT_EQ(story_->getPageCount(), 3);
    // Page 2's own timer, 4.5 s after the tap, finds all pages built and stores step 2.
    runUntil(5.45f);
    EXPECT_TRUE(sentSteps().empty());
    runUntil(5.55f);
    EXPECT_EQ(sentSteps(), std::vector<std::string>{kStepTwoSent});
}

TEST_F(ZRGuideP1Test, PageTwosBackgroundIsItsOwnPictureFadedIn)
{
    open();
    EXPECT_TRUE(shows(story_->getBackground(), "1-0.jpg"));
    story_->callNextStep();
    // One second leaves the fade-in time to finish, which is why full opacity is expected below.
    runUntil(1);
    EXPECT_TRUE(shows(story_->getBackground(), "2-0.jpg"));
    EXPECT_EQ(story_->getBackground()->getOpacity(), 255);
    EXPECT_TRUE(shows(story_->getCentrePicture(), "2-1.png"));
    EXPECT_TRUE(shows(story_->getLowerPicture(), "2-2.png"));
    EXPECT_EQ(story_->getLowerPicture()->getPosition(), VisibleArea::bottom());
}

TEST_F(ZRGuideP1Test, PageThreeBuiltBeforePageTwosFadeInBeganKeepsPageTwosBackground)
{
    open();
    story_->callNextStep();
    // No frame runs between the two calls, so page 2's fade-in has not begun when page 3 is built.
    // The centre and lower pictures become page 3's, while the background still has to end as page
    // 2's.
    story_->callNextStep();
    runUntil(1);
    EXPECT_TRUE(shows(story_->getBackground(), "2-0.jpg"));
    EXPECT_TRUE(shows(story_->getCentrePicture(), "3-1.png"));
    EXPECT_TRUE(shows(story_->getLowerPicture(), "3-2.png"));
}

TEST_F(ZRGuideP1Test, TheLowerPictureIsScaledByTheShareOfTheDesignHeightOnScreen)
{
    struct Case {
        eng::Size frame;
        float scale;
    };
    // A frame of the design's shape shows the whole height; a wider one crops it to 640.
    const Case cases[] = {{eng::Size(1024, 768), 1.0f}, {eng::Size(1280, 800), 640.0f / 768.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.toString());
        // The frame size is changed and the visible area reset before the story is created, so
        // that it is laid out for the new shape.
        eng::Director::getInstance()->setFrameSize(c.frame);
        VisibleArea::reset();
        ZRGuideP1* story = ZRGuideP1::create();
        scene_->addChild(story);
        story->callNextStep();
        EXPECT_FLOAT_EQ(story->getLowerPicture()->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(story->getLowerPicture()->getScaleY(), c.scale);
        story->removeFromParentAndCleanup(true);
    }
    // The director is shared with other tests, so the usual size is put back.
    eng::Director::getInstance()->setFrameSize(eng::Size(1024, 768));
    VisibleArea::reset();
}

TEST_F(ZRGuideP1Test, TheStoryHoldsItsSheetWhileItLives)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    open();
    EXPECT_NE(frames.spriteFrameByName("3-4.png"), nullptr);
    story_->removeFromParentAndCleanup(true);
    story_ = nullptr;
    // Removing the story from the scene may leave it waiting in the pool. Draining the pool
    // destroys it, and only then can its sheet be expected to be gone.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(frames.spriteFrameByName("3-4.png"), nullptr);
}
