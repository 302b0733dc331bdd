#include <gtest/gtest.h>

#include <jansson.h>

#include <deque>

#include "Building/ZRBarrack.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "UI/VisibleArea.h"
#include "UI/ZRGuideDialog.h"
#include "UI/ZRGuideManager.h"
#include "engine/touch/Touch.h"
#include "tests/support/LogCapture.h"

namespace {

class ZRGuideManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dropRequests();
        store()->reset();
        ZRBarrack::troopCountInQunue = 0;
    }
    void TearDown() override
    {
        dropRequests();
        store()->reset();
        ZRBarrack::troopCountInQunue = 0;
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    // The step as the server record gives it, without a request.
    static void arriveAtStep(int step)
    {
        json_t* player = json_pack("{s:i}", "init", step);
        store()->verify(*player);
        json_decref(player);
    }

    // How many step updates were sent since the last call.
    static int dropRequests()
    {
        std::deque<ZRRequest*> requests = ZRNetworkService::getInstance()->takeQueuedRequests();
        const int count = static_cast<int>(requests.size());
        for (ZRRequest* request : requests)
            delete request;
        return count;
    }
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
    const Case cases[] = {
        // Enough housed: off to the attack, from either training step.
        {4, 20, 0, 7},
        {6, 20, 0, 7},
        // Housed and queued together pass the goal: on to the quick finish.
        {4, 0, 20, 6},
        {4, 12, 8, 6},
        // Not yet.
        {4, 19, 0, 4},
        {4, 10, 9, 4},
        {6, 19, 5, 6},
        // Other steps are not the training's.
        {5, 25, 0, 5},
        {3, 25, 25, 3},
    };
    for (const Case& c : cases) {
        arriveAtStep(c.step);
        store()->setCurrTroopCount(c.housed);
        ZRBarrack::troopCountInQunue = c.queued;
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
    const int steps[] = {21, 22, 23, 100};
    for (int step : steps) {
        SCOPED_TRACE(step);
        arriveAtStep(step);
        ZRGuideManager::getInstance()->checkGuideOnBtnClicked();
        EXPECT_EQ(store()->getGuideStep(), step == 22 ? 23 : step);
        EXPECT_EQ(dropRequests(), step == 22 ? 1 : 0);
    }
}

TEST_F(ZRGuideManagerTest, TheDialogIsMadeOnceHiddenAndLetsEveryTouchThrough)
{
    ZRGuideManager* guide = ZRGuideManager::getInstance();
    ZRGuideDialog* dialog = guide->getDialogLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(guide->getDialogLayer(), dialog);
    EXPECT_EQ(dialog->getParent(), guide);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getDialogDelegate(), guide);

    // Its one rectangle covers the visible area: a touch anywhere there passes at step 0.
    arriveAtStep(0);
    const eng::Rect visible = VisibleArea::getVisibleRect();
    for (const eng::Point& point : {visible.origin, eng::Point(visible.midX(), visible.midY()),
                                    eng::Point(visible.maxX(), visible.maxY())}) {
        eng::Touch touch(1, point);
        EXPECT_FALSE(dialog->touchBegan(&touch)) << point.toString();
    }
}

TEST_F(ZRGuideManagerTest, TheAttackTipIsOnlyNoted)
{
    arriveAtStep(12);
    LogCapture log;
    ZRGuideManager::getInstance()->openAttackTip();
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(log.contains("attack tip")) << log.all();
    EXPECT_EQ(dropRequests(), 0);
}
