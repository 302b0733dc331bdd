/*
 * Drives a build and an upgrade that the server turns down, and checks that the client takes back
 * what it had already shown. Both actions take effect on the map before the answer arrives: the
 * new cannon stands there with the builder hut assigned to it, and the old cannon switches to
 * upgrading. A toast announces each refusal, and the test uses it as the signal that the answer
 * has been handled. Finally the store must hold the figures the server sent.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRHomeScene.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EntryReceiver.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"
#include "tests/support/ToastRecorder.h"

namespace {

// The own base of a server that refuses every build and upgrade with its figures of the
// player: 4321 gold, 2999 elixir, 98 gems and one free builder of one. The base holds a
// hall, a builder hut and a cannon of level 1 (id 3) on tiles 30-32.
class ZRHomeRefusalRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist", "role_big_img.plist"});
        // Stops here if the stage could not be opened, since an assertion that failed inside
        // open() does not end this function by itself.
        ASSERT_FALSE(HasFailure());
        ZRResourcesManager::getInstance()->reset();
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/home_refusals/game.json"))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    void TearDown() override
    {
        // Disconnecting first keeps late answers away from the scene that is about to be replaced.
        link_->disconnectServer();
        if (home_)
            home_->release();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        stage_.close();
    }

    // Requests the entry, pumps until the receiver holds the reply, then builds the activity and
    // steps one frame so its scene is running. Returns null when no reply comes in time.
    ZRHomeScene* enterHome()
    {
        const eng::RetainPtr<EntryReceiver> entry(new EntryReceiver());
        entry->release();
        auto* request = new ZRRequest("connector.entryHandler.entry");
        request->setResponse(new ZRResponse(entry.get(), responseSelector(&EntryReceiver::onReply)));
        link_->send(request);
        if (!pumpUntil([&] { return entry->reply() != nullptr; }))
            return nullptr;
        home_ = new ZRHomeActivity(*entry->reply(), ZR_MAP_SCENE_STATE_HOME);
        eng::Director::getInstance()->replaceScene(home_->getScene());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        return home_->getHomeScene();
    }

    // Usable only after enterHome has succeeded, because it goes through home_. The lookup need
    // not name the placing tile: a cannon placed at (5, 5) covers 5-7 and is found at (6, 6).
    ZRMapBuilding* buildingAt(int x, int y) const
    {
        return home_->getHomeScene()->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(x, y));
    }

    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    LocalGameServer server_;
    ZRHomeActivity* home_ = nullptr;
    RoadStage stage_;
};

TEST_F(ZRHomeRefusalRoadTest, ARefusedBuildAndUpgradeLeaveNoPhantomAndTheServersFigures)
{
    ZRHomeScene* scene = enterHome();
    ASSERT_NE(scene, nullptr);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The entry gives 5000 gold, so the 4321 expected at the end cannot be a left-over of the
    // starting value.
    ASSERT_EQ(store->getCurrentGold(), 5000u);
    ZRMapBuilding* cannon = buildingAt(31, 31);
    ASSERT_NE(cannon, nullptr);
    auto* hut = dynamic_cast<ZRBuilderHut*>(buildingAt(10, 10));
    ASSERT_NE(hut, nullptr);
    ToastRecorder toasts;

    // A second cannon bought from the shop and placed on tiles 5-7.
    ZRMapBuilding* pending = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
    ASSERT_NE(pending, nullptr);
    pending->setCoordinate(ZRMapCoordinate(5, 5));
    scene->commitCreateBuilding(pending);
    // Gives up the creation reference; from here on the building is reached through the map.
    pending->release();
    // Retained because the refusal removes the building from the map, and its scene pointer is
    // still inspected afterwards.
    const eng::RetainPtr<ZRMapBuilding> built(buildingAt(6, 6));
    ASSERT_NE(built.get(), nullptr);
    // Checked without pumping: the hut is sent to the site before the server has answered.
    EXPECT_EQ(hut->getSite(), built.get());
    ASSERT_TRUE(pumpUntil([&] { return toasts.toasts().size() == 1; }));
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"建造失败！"});
    // The removal has three sides: the tile is free again, the building has left its scene, and
    // the hut is idle and can serve the upgrade below.
    EXPECT_EQ(buildingAt(6, 6), nullptr);
    EXPECT_EQ(built->getScene(), nullptr);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);

    scene->upgradeBuilding(cannon, STEP_CHECK_RESOURCE);
    // The upgrading state is also set ahead of the answer; the refusal must bring back idle and
    // leave the level at 1.
    EXPECT_EQ(cannon->getBuildingState(), ZR_MAP_BUILDING_STATE_UPGRADING);
    // The recorder keeps the build toast, so the upgrade's toast is the second entry, at index 1.
    ASSERT_TRUE(pumpUntil([&] { return toasts.toasts().size() == 2; }));
    EXPECT_EQ(toasts.toasts()[1], "升级失败！");
    EXPECT_EQ(cannon->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(cannon->getLevel(), 1);
    EXPECT_EQ(hut->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);

    // These are the server's own totals, not 5000 less or plus some cost worked out locally.
    EXPECT_EQ(store->getCurrentGold(), 4321u);
    EXPECT_EQ(store->getCurrentEnergy(), 2999u);
    EXPECT_EQ(store->getCurrentDiamond(), 98u);
    EXPECT_EQ(store->getFreeBuilder(), 1u);
    // One log entry for each route shows that neither refused request was sent again.
    EXPECT_EQ(server_.logSize("building.buildHandler.build"), 1u);
    EXPECT_EQ(server_.logSize("building.buildHandler.upgrade"), 1u);
    const std::vector<std::string> errors = stage_.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
