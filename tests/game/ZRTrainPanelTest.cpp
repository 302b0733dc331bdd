/*
 * Presses a troop button in a barracks' train panel, inside a home map scene built from the
 * shipped configuration, and checks the queue, the requests and the panel's display. Each apply()
 * is one repeat of a press and tries to queue one unit; commit() ends the press and reports units
 * not yet sent. Requests pile up in the network service until a helper takes them, so a test sees
 * those made since the last take. The store, the queue counter and the caches are global, so the
 * fixture resets them on both sides. Tests set the barracks' room before they open the panel.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/TrainingTroop.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRMapScene.h"
#include "UI/ZRPopupPanelLayer.h"
#include "UI/ZRTrainPanel.h"
#include "Widget/ZRTableView.h"
#include "Widget/ZRTroopItem.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Shipped troop rules at level 1: kind 1 takes 1 place for 25 elixir, kind 5 2 places for 1000.
constexpr ZR_ROLE_TYPE kInfantry = ZR_ROLE_INFANTRY;
// A unit takes 2 places, so unit counts and place counts differ and cannot be mistaken for each
// other: 10 units fill 20 places.
constexpr ZR_ROLE_TYPE kRat = ZR_ROLE_DEMOLITION_RAT;

class ZRTrainPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
        ZRMapBuildingFactory::purgeConfig();
        ZRRoleConfigCache::getInstance()->purge();
        TechnologyConfigCache::getInstance()->purge();
        store()->reset();
        store()->setMainTech(nullptr);
        // At step 100 ZRGuideManager's button check neither moves the tutorial nor sends a step
        // update, so it cannot add to the requests counted here.
        store()->setGuideStep(100);
        ZRBarrack::troopCountInQunue = 0;
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_.get());
        store()->setArmyCampsCapacity(200);
        store()->setMaxEnergyStorage(100000);
        // At 1000 a unit this pays for 100 rats, far more than the tests queue, so elixir limits
        // nothing until a test takes it away.
        store()->setCurrentEnergy(100000);
        barrack_.reset(ZRBarrack::create(1, ZRMapAreaSize()));
        barrack_->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_BARRACK), 1);
        barrack_->setScene(scene_.get());
        json_t* record = json_loads(R"({"id": 41, "kind": 500, "level": 1, "x": 20, "y": 20, "state": 0})", 0, nullptr);
        barrack_->initData(*record);
        json_decref(record);
        scene_->addMapObject(barrack_.get());
        // Discards anything queued while the scene and barracks were set up, so the first count
        // holds only what the test sent.
        dropRequests();
    }

    void TearDown() override
    {
        // The panel goes before the barracks that made it, and the barracks leaves the scene
        // before the scene is let go. Requests are dropped after that, so any queued on the way
        // are deleted too.
        panel_.reset();
        scene_->removeMapObject(barrack_.get());
        barrack_.reset();
        scene_.reset();
        dropRequests();
        store()->reset();
        ZRBarrack::troopCountInQunue = 0;
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        ZRMapBuildingFactory::purgeConfig();
        ZRRoleConfigCache::getInstance()->purge();
        TechnologyConfigCache::getInstance()->purge();
        eng::FileUtils::resetInstance();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void dropRequests()
    {
        // Taking the queue passes ownership to the caller, so each request has to be deleted here.
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
    }

    // "route cnt" of every request sent since the last call.
    static std::vector<std::string> sentCounts()
    {
        std::vector<std::string> sent;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            // Frees the request at the end of the turn. The count is borrowed from its message, so
            // the text has to be built before then. A request without "cnt" would read as 0,
            // because jansson returns 0 for a null value.
            std::unique_ptr<ZRRequest> owned(request);
            const json_t* count = json_object_get(request->getMsg(), "cnt");
            sent.push_back(std::string(request->getRoute()) + " " + std::to_string(json_integer_value(count)));
        }
        return sent;
    }

    // Gives the barracks a room of that many housing places and unlocks every kind.
    void barracksRoom(int places)
    {
        // The changes go into a copy, so the dictionary the barracks held until now, and anything
        // else using it, stays as it was.
        eng::Dictionary* property = barrack_->getProperty()->deepCopy();
        property->setObject(eng::String::create(std::to_string(places)), "max_training");
        property->setObject(eng::String::create("10"), "unlock_soldier");
        barrack_->setProperty(property);
        barrack_->loadProperty();
        // Shows that loadProperty() took the new room over. A failure here leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(barrack_->getMaxTraining(), places);
    }

    // Opens the panel through the barracks and returns the rat's button, found by its kind as the
    // tag. The result is null if there is no panel or no such button, so callers check it before
    // pressing. panel_ keeps the panel alive and drops the one from an earlier call.
    ZRTroopItem* openPanel()
    {
        panel_.reset(dynamic_cast<ZRTrainPanel*>(barrack_->onCreateTrainTroopPanel()));
        EXPECT_NE(panel_, nullptr);
        return panel_ ? dynamic_cast<ZRTroopItem*>(panel_->getContentLayer()->getChildByTag(kRat)) : nullptr;
    }

    ZRTroopItem* button(ZR_ROLE_TYPE kind) const
    {
        return dynamic_cast<ZRTroopItem*>(panel_->getContentLayer()->getChildByTag(kind));
    }

    // A kind without a record counts as 0 units.
    static int queuedUnits(const ZRBarrack& barrack, ZR_ROLE_TYPE kind)
    {
        const TrainingTroop* record = barrack.getTrainingTroopOfKind(kind);
        return record ? record->getCount() : 0;
    }

    eng::RetainPtr<ZRMapScene> scene_;
    eng::RetainPtr<ZRBarrack> barrack_;
    eng::RetainPtr<ZRTrainPanel> panel_;
};

TEST_F(ZRTrainPanelTest, APressSendsAWholeBarracksAtOnceAndTheRestWhenItEnds)
{
    struct Case {
        const char* name;
        int repeats;  // the press's repeats, the release's last one included
        int queued;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"a tap", 1, 1, {"building.buildHandler.train 1"}},
        {"three repeats", 3, 3, {"building.buildHandler.train 3"}},
        // Housing 2 into 20 places: the tenth unit fills the barracks and goes at once; the
        // release's repeat queues nothing and nothing more is sent.
        {"a long press", 11, 10, {"building.buildHandler.train 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barracksRoom(20);
        ZRTroopItem* rat = openPanel();
        ASSERT_NE(rat, nullptr);
        for (int repeat = 0; repeat < c.repeats; ++repeat)
            rat->apply();
        rat->commit();
        EXPECT_EQ(queuedUnits(*barrack_, kRat), c.queued);
        // The whole list is compared, so a long press has to give a single request for 10, not one
        // per repeat or a second one from commit().
        EXPECT_EQ(sentCounts(), c.sent);
        // Empties the queue so the next case starts with all 20 places free. Requests that removal
        // may have queued are dropped below, so they don't count towards that case.
        while (barrack_->removeTrainTroop(kRat) > 0) {
        }
        dropRequests();
    }
}

TEST_F(ZRTrainPanelTest, ARefusedAddIsNotReported)
{
    barracksRoom(20);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    rat->apply();
    rat->apply();
    // The elixir went elsewhere while the finger stayed down.
    store()->setCurrentEnergy(0);
    // This third repeat finds no elixir and queues nothing, so commit() has to report the 2 units
    // added, not the 3 repeats.
    rat->apply();
    rat->commit();
    EXPECT_EQ(queuedUnits(*barrack_, kRat), 2);
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train 2"});
}

TEST_F(ZRTrainPanelTest, TheTitleArmyLineAndTimeAreaFollowTheQueue)
{
    barracksRoom(20);
    store()->setCurrTroopCount(3);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    EXPECT_FALSE(panel_->getTimeArea()->isVisible()) << "nothing queued: no time to show";
    rat->apply();
    rat->commit();
    EXPECT_TRUE(panel_->getTimeArea()->isVisible());
    const auto* army = dynamic_cast<const eng::LabelTTF*>(panel_->getContentLayer()->getChildByTag(ZRTrainPanel::kArmyLineTag));
    ASSERT_NE(army, nullptr);
    // 3 places housed and 2 for the queued rat make 5 of the 200 set in SetUp.
    EXPECT_EQ(army->getString(), "训练后总兵力：5/200");
    EXPECT_EQ(panel_->getQueueTable()->getContainer()->getChildrenCount(), 1u);
}

// The barracks has room for the rat, so it can be queued, but the camps do not: 2 housed and 2
// more make 4, over the capacity of 3.
TEST_F(ZRTrainPanelTest, TheGemFinishRefusesAQueueTheCampsCannotTake)
{
    barracksRoom(20);
    store()->setArmyCampsCapacity(3);
    store()->setCurrTroopCount(2);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    rat->apply();
    rat->commit();
    // Removes the training request of the press, so the empty list below speaks for the quick
    // finish alone.
    dropRequests();
    panel_->onQuickFinishBtnClick(nullptr, 0);
    // The refusal has to leave the unit in the queue.
    EXPECT_EQ(queuedUnits(*barrack_, kRat), 1);
    EXPECT_TRUE(sentCounts().empty());
}

} // namespace
