#include <gtest/gtest.h>

#include <jansson.h>

#include <deque>

#include "Building/ZRBarrack.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "UI/ZRGuideManager.h"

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
