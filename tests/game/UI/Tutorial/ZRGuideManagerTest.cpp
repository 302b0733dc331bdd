/*
 * Tests how the guide manager moves the stored tutorial step and which touches its dialog takes. A
 * test puts the store at a step with arriveAtStep, calls the manager, then reads the step back and
 * counts the queued requests with dropRequests. The manager, the store and the barrack's queue
 * count are shared by the whole process, so SetUp and TearDown clear the last two around each
 * test. One test takes the requests out of the queue and answers them itself, in an order of its
 * choosing.
 */
#include "tests/game/UI/Tutorial/GuideStageFixture.h"

#include <gtest/gtest.h>

#include <jansson.h>

#include <deque>

#include "Building/ZRBarrack.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "tests/support/LogCapture.h"

namespace {

// The manager over a plain running scene, without a base map.
class ZRGuideManagerTest : public GuideStageFixture {
protected:
    void SetUp() override
    {
        GuideStageFixture::SetUp();
        // If the sheet fails to load, the fatal failure ends SetUp here and the test body does not
        // run.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_home.plist"));
        store()->reset();
        ZRBarrack::troopCountInQunue = 0;
    }
    void TearDown() override
    {
        store()->reset();
        // This count is a static of ZRBarrack, so a value set by a test would last into the next
        // one.
        ZRBarrack::troopCountInQunue = 0;
        GuideStageFixture::TearDown();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }
};

} // namespace

TEST_F(ZRGuideManagerTest, TheTrainingStepsMoveOnOnceTheArmyIsBigEnough)
{
    struct Case {
        int step;
        int housed;
        int queued;
        int stepAfter;
    };
    // The limit lies between 19 and 20 housed troops. In the third row 19 housed and 5 queued make
    // 24, yet the step stays at 6, so queued troops do not count towards moving on.
    const Case cases[] = {
        // Enough housed: off to the attack, from either training step.
        {4, 20, 0, 7},
        {6, 20, 0, 7},
        // Not yet: the quick finish stays.
        {6, 19, 5, 6},
        // Other steps are not the training's.
        {5, 25, 0, 5},
        {3, 25, 25, 3},
    };
    for (const Case& c : cases) {
        arriveAtStep(c.step);
        store()->setCurrTroopCount(c.housed);
        ZRBarrack::troopCountInQunue = c.queued;
        // Hiding first makes each case start from a hidden manager, so the visibility checked
        // below comes from this showGuide() and not from the case before.
        ZRGuideManager::getInstance()->hide();
        ZRGuideManager::getInstance()->showGuide();
        EXPECT_EQ(store()->getGuideStep(), c.stepAfter)
            << "step " << c.step << ", " << c.housed << " housed, " << c.queued << " queued";
        EXPECT_TRUE(ZRGuideManager::getInstance()->isVisible());
        // Every move is one update to the server.
        EXPECT_EQ(dropRequests(), c.stepAfter == c.step ? 0 : 1);
    }
}

TEST_F(ZRGuideManagerTest, OnlyTheBuilderHutCardsPressMovesTheTutorialOn)
{
    // 21 and 23 are the direct neighbours of the one step that reacts, and 100 lies far past them.
    // A press at 22 stores 23 and sends one request; the others must send nothing.
    const int steps[] = {21, 22, 23, 100};
    for (int step : steps) {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        ZRGuideManager::getInstance()->checkGuideOnBtnClicked();
        EXPECT_EQ(store()->getGuideStep(), step == 22 ? 23 : step);
        EXPECT_EQ(dropRequests(), step == 22 ? 1 : 0);
    }
}

TEST_F(ZRGuideManagerTest, TheDialogIsMadeOnceAndLetsEveryTouchThroughOnceTheBattleIsFree)
{
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    ZRGuideDialog* dialog = guide->getDialogLayer();
    ASSERT_NE(dialog, nullptr);
    // The second call must return the same pointer: the dialog is kept after it is first made, as
    // a child of the manager.
    EXPECT_EQ(guide->getDialogLayer(), dialog);
    EXPECT_EQ(dialog->getParent(), guide);
    EXPECT_EQ(dialog->getDialogDelegate(), guide);

    // The free battle leaves one rectangle over the visible area: a touch anywhere passes.
    arriveAtStep(17);
    guide->showBattleGuide();
    EXPECT_FALSE(dialog->getBox()->isVisible());
    arriveAtStep(0);
    const eng::Rect visible = VisibleArea::getVisibleRect();
    // Two opposite corners and the middle are tried, so the rectangle has to include its own
    // borders. A false from touchBegan means the dialog does not claim the touch.
    for (const eng::Point& point : {visible.origin, eng::Point(visible.midX(), visible.midY()),
                                    eng::Point(visible.maxX(), visible.maxY())}) {
        eng::Touch touch(1, point);
        EXPECT_FALSE(dialog->touchBegan(&touch)) << point.toString();
    }
}

TEST_F(ZRGuideManagerTest, OnlyTheReplyToTheLatestStepUpdateIsTaken)
{
    store()->setGuideStep(1);
    store()->setGuideStep(0);
    // Each setGuideStep queued one update: sent[0] is for step 1 and sent[1] for step 0. The
    // requests taken here are the test's to delete.
    std::deque<ZRRequest*> sent = ZRNetworkService::getInstance()->takeQueuedRequests();
    ASSERT_EQ(sent.size(), 2u);
    const auto answer = [](ZRRequest* request, const char* reply) {
        json_t* data = json_loads(reply, 0, nullptr);
        request->getResponse()->setData(data);
        json_decref(data);
        request->getResponse()->deliver();
    };
    // The newer request is answered first. The older reply then carries init 1, which would show
    // up as step 1 if it were taken.
    answer(sent[1], R"({"code": 200, "init": 0})");
    answer(sent[0], R"({"code": 200, "init": 1})");
    EXPECT_EQ(store()->getGuideStep(), 0) << "the late reply to 1 is ignored";

    // The latest reply is taken, unless it failed.
    store()->setGuideStep(5);
    std::deque<ZRRequest*> latest = ZRNetworkService::getInstance()->takeQueuedRequests();
    ASSERT_EQ(latest.size(), 1u);
    // The failed reply carries init 9 while the step stays at 5, so the code has to be checked
    // before init is used.
    answer(latest[0], R"({"code": 500, "init": 9})");
    EXPECT_EQ(store()->getGuideStep(), 5);
    // The same request is delivered a second time: a failed reply must not stop a later good one.
    // The number in the reply, 6, replaces the local 5.
    answer(latest[0], R"({"code": 200, "init": 6})");
    EXPECT_EQ(store()->getGuideStep(), 6);
    for (ZRRequest* request : sent)
        delete request;
    for (ZRRequest* request : latest)
        delete request;
}

TEST_F(ZRGuideManagerTest, TheSpeechBoxStandsBesideTheSidesPortrait)
{
    struct Case {
        int side;
        bool left;
        bool right;
        bool flipped;
    };
    // Side 1 shows the left portrait, side 2 the right one with the box mirrored, and side 3 no
    // portrait at all.
    const Case cases[] = {{1, true, false, false}, {2, false, true, true}, {3, false, false, false}};
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    ZRGuideDialog* dialog = guide->getDialogLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        dialog->hideAll();
        // Side 2 leaves the box mirrored. Without this line that flip could carry over into side
        // 3, which expects none.
        dialog->getBox()->setFlipX(false);
        // This rectangle would let every touch through. The touch at the end of the loop must
        // still be claimed, which shows that showDialog does away with it.
        dialog->addEnableRect(VisibleArea::getVisibleRect());
        guide->showDialog("one", "two", "", 120, c.side);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->getBox()->isVisible());
        EXPECT_EQ(dialog->getLeftPortrait()->isVisible(), c.left);
        EXPECT_EQ(dialog->getRightPortrait()->isVisible(), c.right);
        EXPECT_EQ(dialog->getBox()->isFlipX(), c.flipped);
        EXPECT_EQ(dialog->getOpacity(), 120);
        EXPECT_EQ(dialog->getLine2()->getString(), "two");
        // Every touch is now a tap.
        arriveAtStep(3);
        eng::Touch touch(1, VisibleArea::center());
        EXPECT_TRUE(dialog->touchBegan(&touch));
    }
}

TEST_F(ZRGuideManagerTest, TheSelectedTroopsCountOnlyMattersWhilePlacing)
{
    for (int step : {9, 12, 22}) {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        // No unit is passed, so at these steps the call must cope with null as well as leave the
        // step and the queue alone.
        ZRGuideManager::getInstance()->updateSelectedUnit(nullptr);
        EXPECT_EQ(store()->getGuideStep(), step);
        EXPECT_EQ(dropRequests(), 0);
    }
}
