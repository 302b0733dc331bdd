// Gold and water storages: capacity with VIP, fill pictures, the excess of addStorage, the
// spreading of the player's resource, the player's maximum at construction and upgrade, and
// the steal rate.
#include <gtest/gtest.h>

#include <string>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRGoldStorage.h"
#include "Building/ZRWaterStorage.h"
#include "Map/ZRMapObjectManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/game/Building/ResourceBuildingFixture.h"

namespace {

using resource_buildings::ResourceBuildingTest;

// The fixture's storage levels hold 1: 100000, 2: 200000, 3: 301, 4: nothing, 5: 4000,
// 6: 6000, 7: 1999999999 and 8: 1000000001.
class ZRStorageTest : public ResourceBuildingTest {
protected:
    // Uses the running scene if there is one and otherwise starts a home scene. A test that needs
    // another state, or an empty map for each row, must call runScene first. The coordinates let
    // several storages stand on one map.
    ZRGoldStorage* goldStorage(int level, int x = 10, int y = 10)
    {
        ZRMapScene* scene = runningScene() ? runningScene() : runScene(ZR_MAP_SCENE_STATE_HOME);
        return place(ZRGoldStorage::createGoldStorage(), "gold_storage", level, *scene, x, y);
    }

    static void holdGold(unsigned gold, unsigned maximum)
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setMaxGoldStorage(maximum);
        store->setCurrentGold(gold);
    }
};

// Half of 301 is 150.5 and counts as 150, which gives 451. The storage is not reloaded after VIP
// is set, so the capacity is worked out when it is asked for.
TEST_F(ZRStorageTest, VipAddsHalfTheCapacityTruncated)
{
    ZRGoldStorage* storage = goldStorage(3);
    EXPECT_EQ(storage->getStorageGoldMax(), 301);
    ZRResourcesManager::getInstance()->setVipDate(1);
    EXPECT_EQ(storage->getStorageGoldMax(), 451);
    EXPECT_EQ(storage->getStorageMax(), 451u);
}

// The tiers end at a quarter, a half and three quarters of the capacity, each limit still
// belonging to the lower tier. With 4000 that means 1000, 2000 and 3000, so 1001 already moves on.
TEST_F(ZRStorageTest, TheFillPictureFollowsTheTiersAndStopsAtLevelEleven)
{
    struct Case {
        int level;
        int held;
        const char* gold;
        const char* water;
    };
    // The percentages are parts of the picture names, not the fill: the third tier is called 60%
    // for gold and 80% for water, and the second has no suffix at all.
    const Case cases[] = {
        {5, 0, "reasury_lv5_empty.png", "waterdish_lv5_empty.png"},
        {5, 1, "reasury_lv5_40%.png", "waterdish_lv5_40%.png"},
        {5, 1000, "reasury_lv5_40%.png", "waterdish_lv5_40%.png"},
        {5, 1001, "reasury_lv5.png", "waterdish_lv5.png"},
        {5, 2000, "reasury_lv5.png", "waterdish_lv5.png"},
        {5, 2001, "reasury_lv5_60%.png", "waterdish_lv5_80%.png"},
        {5, 3000, "reasury_lv5_60%.png", "waterdish_lv5_80%.png"},
        {5, 3001, "reasury_lv5_full.png", "waterdish_lv5_full.png"},
        {5, 4000, "reasury_lv5_full.png", "waterdish_lv5_full.png"},
        {12, 0, "reasury_lv11_empty.png", "waterdish_lv11_empty.png"},
        {12, 4000, "reasury_lv11_full.png", "waterdish_lv11_full.png"},
        // Without capacity there is no room: full, and no division by zero.
        {4, 0, "reasury_lv4_full.png", "waterdish_lv4_full.png"},
    };
    // The game's storages end at level 10; a configuration that goes on to level 12 (here
    // level 5's figures again) still shows the pictures of level 11 there.
    for (const char* key : {"gold_storage", "water_storage"}) {
        // Enters the dictionary of level 5 a second time under the key 12, before the storages are
        // created, so that the rows for level 12 also have a capacity of 4000.
        eng::Dictionary* levels = entry(key)->dictionaryForKey("property");
        levels->setObject(levels->dictionaryForKey("5"), "12");
    }
    runScene(ZR_MAP_SCENE_STATE_HOME);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " holding " << c.held);
        ZRGoldStorage* gold = goldStorage(c.level);
        ZRWaterStorage* water = place(ZRWaterStorage::createWaterStorage(), "water_storage", c.level,
                                      *runningScene(), 20, 20);
        gold->setStorageCount(c.held);
        water->setStorageCount(c.held);
        // Just the chosen name is compared here. Whether the body really shows that picture is
        // tested separately below.
        EXPECT_EQ(gold->fillFrameName(), c.gold);
        EXPECT_EQ(water->fillFrameName(), c.water);
        // Both storages leave the map so that the next row can use the same cells.
        runningScene()->removeMapObject(gold);
        runningScene()->removeMapObject(water);
    }
}

TEST_F(ZRStorageTest, TheBodyShowsTheFillPicture)
{
    // The two pictures differ in width, which lets the test read from the body's size which of
    // them is shown.
    TestStage::addBlankFrame("reasury_lv5_empty.png", 10, 10);
    TestStage::addBlankFrame("reasury_lv5_full.png", 20, 20);
    ZRGoldStorage* storage = goldStorage(5);
    auto* body = dynamic_cast<eng::Sprite*>(storage->getBodyNode());
    ASSERT_NE(body, nullptr);

    // Reading the record already sets the picture: 4000 of 4000 is full, so the body becomes 20
    // wide without a reload.
    readRecord(*storage, R"({"id":3,"goldStorage":4000})");
    EXPECT_EQ(body->getContentSize().width, 20);
    // In a raid the picture of the record stays when the storage enters the scene.
    storage->setStorageCount(0);
    storage->reload(ZR_MAP_SCENE_STATE_RAID);
    EXPECT_EQ(body->getContentSize().width, 20);
    // Neither setting the count to 0 nor the reload for a raid changed the picture. The reload for
    // a visit chooses it again from the count, which now gives the empty one.
    storage->reload(ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(body->getContentSize().width, 10);
}

TEST_F(ZRStorageTest, AddStorageKeepsTheCapacityAndReturnsTheExcess)
{
    struct Case {
        int held;
        int added;
        int excess;
        int after;
    };
    // 3500 + 700 would be 4200, so the storage stops at 4000 and hands back 200. Filling it
    // exactly leaves no excess, and a full storage returns the whole amount.
    const Case cases[] = {{3500, 700, 200, 4000}, {1000, 100, 0, 1100}, {0, 4000, 0, 4000}, {4000, 1, 1, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " + " << c.added);
        ZRGoldStorage* storage = goldStorage(5);
        storage->setStorageCount(c.held);
        EXPECT_EQ(storage->addStorage(c.added), c.excess);
        EXPECT_EQ(storage->getStorageCount(), c.after);
        runningScene()->removeMapObject(storage);
    }
}

// Each storage gets its capacity times the gold above the hall's 1000, divided by the maximum
// above the hall's 1000.
TEST_F(ZRStorageTest, TheHallKeepsTheFirstThousandAndTheStoragesShareTheRestByCapacity)
{
    struct Case {
        unsigned gold;
        unsigned maximum;
        int small;
        int large;
    };
    // The maximum of 11000 is the hall's 1000 plus 4000 and 6000. With 6000 gold, 5000 of 10000
    // are left to share, so both storages are half full: 2000 and 3000. With 800 the hall isn't
    // even full and the storages get 0 rather than a negative amount.
    const Case cases[] = {
        {1000, 11000, 0, 0},
        {800, 11000, 0, 0},
        {6000, 11000, 2000, 3000},
        {11000, 11000, 4000, 6000},
        // More than the maximum counts as the maximum.
        {20000, 11000, 4000, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // A new scene for each row, so that the storages of the row before don't take part in the
        // sharing.
        runScene(ZR_MAP_SCENE_STATE_HOME);
        ZRGoldStorage* small = goldStorage(5, 10, 10);
        ZRGoldStorage* large = goldStorage(6, 20, 20);
        // -1 is a mark: the rows that expect 0 then prove that the spreading wrote the value and
        // didn't just leave it alone.
        small->setStorageCount(-1);
        large->setStorageCount(-1);
        holdGold(c.gold, c.maximum);
        runningScene()->getObjectManager()->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
        EXPECT_EQ(small->getStorageCount(), c.small);
        EXPECT_EQ(large->getStorageCount(), c.large);
    }
}

// The two capacities add up to 3000000000, and the hall's 1000 makes 3000001000, so both storages
// must come out exactly full. That total doesn't fit a signed 32-bit integer, and a 32-bit float
// would round 1999999999 to 2000000000, so the arithmetic has to be wider than either.
TEST_F(ZRStorageTest, SpreadingLargeCapacitiesIsExact)
{
    runScene(ZR_MAP_SCENE_STATE_HOME);
    ZRGoldStorage* first = goldStorage(7, 10, 10);
    ZRGoldStorage* second = goldStorage(8, 20, 20);
    holdGold(3000001000u, 3000001000u);
    runningScene()->getObjectManager()->reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
    EXPECT_EQ(first->getStorageCount(), 1999999999);
    EXPECT_EQ(second->getStorageCount(), 1000000001);
}

TEST_F(ZRStorageTest, AChangeOfThePlayersGoldSpreadsItAgainOnlyInTheOwnBase)
{
    runScene(ZR_MAP_SCENE_STATE_HOME);
    ZRGoldStorage* gold = goldStorage(5, 10, 10);
    ZRWaterStorage* water =
        place(ZRWaterStorage::createWaterStorage(), "water_storage", 5, *runningScene(), 20, 20);
    holdGold(3000, 5000);
    ZRResourcesManager::getInstance()->setMaxEnergyStorage(5000);
    // The elixir is full, so spreading it would put 4000 into the water storage. The 0 expected
    // below shows that the gold notification leaves the other resource alone.
    ZRResourcesManager::getInstance()->setCurrentEnergy(5000);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE");
    // 3000 gold leaves 2000 above the hall, out of 4000 that fit there, so the storage is half
    // full with 2000.
    EXPECT_EQ(gold->getStorageCount(), 2000);
    EXPECT_EQ(water->getStorageCount(), 0);

    runScene(ZR_MAP_SCENE_STATE_VISIT);
    ZRGoldStorage* visited = goldStorage(5, 10, 10);
    // The player still has 3000 of 5000 gold, which would make this 2000 if the notification
    // spread it over the visited base. The 5 must stay.
    visited->setStorageCount(5);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE");
    EXPECT_EQ(visited->getStorageCount(), 5);

    // A storage that has left its map no longer listens.
    runningScene()->removeMapObject(visited);
    visited->setStorageCount(7);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE");
    EXPECT_EQ(visited->getStorageCount(), 7);
}

// The home scene spreads the gold when it enters, which during the door change is while the
// transition scene runs: the visited map must still show the visited player's gold.
TEST_F(ZRStorageTest, AVisitEnteredThroughTheDoorsShowsTheVisitedPlayersGold)
{
    // The player's own 1000 would leave the storage empty, while the visited player's 6000 fills
    // it to 2000. The two sources can therefore be told apart by the final count.
    holdGold(1000, 11000);
    runScene(ZR_MAP_SCENE_STATE_HOME);
    json_t* reply = resource_buildings::parseJson(
        R"({"code":200,"player":{"name":"Ayla","id":9,"gold":6000,"maxGold":11000},
            "buildings":[{"id":3,"kind":300,"level":5,"x":10,"y":10}]})");
    ASSERT_NE(reply, nullptr);
    // The activity builds its map from the reply, which the test releases right after. The
    // activity itself belongs to the test and is released at the end.
    auto* visit = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_VISIT);
    json_decref(reply);
    ZRMapScene* visited = visit->getMapScene();
    auto* storage = dynamic_cast<ZRGoldStorage*>(
        visited->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(10, 10)));
    ASSERT_NE(storage, nullptr);

    visit->startActivity();
    bool enteredDuringTheChange = false;
    eng::Director* director = eng::Director::getInstance();
    // Steps the director frame by frame, for one second at most, so that a door change that
    // doesn't finish fails at the assertion below instead of looping without end.
    for (int frame = 0; frame < 60 && director->getRunningScene() != visited; ++frame) {
        director->stepFrame(1.0f / 60);
        // The visited map already runs while the director still shows the transition scene. This
        // is the moment the test is about, and the flag records that it really occurred.
        if (visited->isRunning() && director->getRunningScene() != visited)
            enteredDuringTheChange = true;
    }
    ASSERT_EQ(director->getRunningScene(), visited);
    EXPECT_TRUE(enteredDuringTheChange);
    // 5000 of the visited player's 10000 above the hall's share, in a storage of 4000.
    EXPECT_EQ(storage->getStorageCount(), 2000);
    // Showing the visited player's gold must not overwrite the player's own amount.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentGold(), 1000u);
    visit->release();
}

// Lets the construction and upgrade timers run out by themselves, so that the maximum is raised
// from within the scene and not by a direct call. Which of the two managers changes depends on the
// scene state.
TEST_F(ZRStorageTest, TimersOfAVisitedStorageRaiseTheVisitedPlayersMaximumOnly)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        unsigned playerAfterCreation;
        unsigned visitedAfterCreation;
        unsigned playerAfterUpgrade;
        unsigned visitedAfterUpgrade;
    };
    // 100000 at level 1, 200000 at level 2, over a maximum of 5000 each side starts with.
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, 105000, 5000, 205000, 5000},
        {ZR_MAP_SCENE_STATE_VISIT, 5000, 105000, 5000, 205000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ZRResourcesManager* player = ZRResourcesManager::getInstance();
        ZRResourcesManager* other = ZRResourcesManager::getOtherInstance();
        // Both managers start from the same amount, so a raise on the wrong side shows up in the
        // other pair of columns.
        player->setMaxGoldStorage(5000);
        other->setMaxGoldStorage(5000);
        runScene(c.state);
        ZRGoldStorage* storage = goldStorage(1);
        readRecord(*storage, R"({"id":4,"state":1,"rest_time":10})");
        // The record sets the state and the seconds left, and the reload follows it before time is
        // run, here and again for the upgrade.
        storage->reload(c.state);
        TestStage::runSeconds(10);
        ASSERT_EQ(storage->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
        EXPECT_EQ(player->getMaxGoldStorage(), c.playerAfterCreation);
        EXPECT_EQ(other->getMaxGoldStorage(), c.visitedAfterCreation);

        readRecord(*storage, R"({"id":4,"state":2,"rest_time":30})");
        storage->reload(c.state);
        TestStage::runSeconds(30);
        ASSERT_EQ(storage->getLevel(), 2);
        EXPECT_EQ(player->getMaxGoldStorage(), c.playerAfterUpgrade);
        EXPECT_EQ(other->getMaxGoldStorage(), c.visitedAfterUpgrade);
    }
}

TEST_F(ZRStorageTest, ConstructionAndUpgradeRaiseThePlayersMaximum)
{
    struct Case {
        bool vip;
        unsigned afterCreation;
        unsigned afterUpgrade;
    };
    // 100000 at level 1, 200000 at level 2; with VIP 150000 and 300000.
    const Case cases[] = {{false, 100000, 200000}, {true, 150000, 350000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setVipDate(c.vip ? 1 : 0);
        // Starting from 0 leaves just what the storage adds. Without VIP that is 100000 for the
        // construction and then the difference of 100000 between the levels.
        store->setMaxGoldStorage(0);
        runScene(ZR_MAP_SCENE_STATE_HOME);
        ZRGoldStorage* storage = goldStorage(1);
        readRecord(*storage, R"({"id":4,"state":1,"rest_time":10})");
        // The construction is finished by a direct call, so the ten seconds in the record don't
        // have to pass.
        storage->finishCreation(false);
        EXPECT_EQ(store->getMaxGoldStorage(), c.afterCreation);

        storage->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);
        storage->finishUpgrade(false);
        EXPECT_EQ(storage->getLevel(), 2);
        EXPECT_EQ(store->getMaxGoldStorage(), c.afterUpgrade);
    }
}

// The same steps as for gold, but the raise must reach the elixir maximum while the gold maximum
// stays at 0.
TEST_F(ZRStorageTest, TheWaterStorageRaisesTheElixirMaximum)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    runScene(ZR_MAP_SCENE_STATE_HOME);
    ZRWaterStorage* storage = place(ZRWaterStorage::createWaterStorage(), "water_storage", 1, *runningScene(), 10, 10);
    storage->finishCreation(false);
    EXPECT_EQ(store->getMaxEnergyStorage(), 100000u);
    EXPECT_EQ(store->getMaxGoldStorage(), 0u);
    EXPECT_EQ(storage->getStorageWaterMax(), 100000);
}

TEST_F(ZRStorageTest, StealRateIsAQuarterOfTheHeldAmountOverTheHitPoints)
{
    struct Case {
        int level;
        const char* record;
        float rate;
        int stolenBy100;
    };
    // A quarter of 4000 is 1000, and the rate of 1.25 follows from 800 hit points at level 5; a
    // hit of 100 points then takes 125. A record without an amount, or with a negative one, gives
    // a rate of 0, so a hit can't add gold.
    const Case cases[] = {
        {5, R"({"id":1,"goldStorage":4000})", 1.25f, 125},
        {5, R"({"id":1})", 0.0f, 0},
        {4, R"({"id":1,"goldStorage":4000})", 0.0f, 0},  // no hit points
        {5, R"({"id":1,"goldStorage":-50})", 0.0f, 0},   // nothing is held below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ZRGoldStorage* storage = goldStorage(c.level);
        readRecord(*storage, c.record);
        EXPECT_FLOAT_EQ(storage->getStealPerHitPoint(), c.rate);
        EXPECT_EQ(storage->getStealResourceCount(100), c.stolenBy100);
        runningScene()->removeMapObject(storage);
    }
}

TEST_F(ZRStorageTest, ARobberyBurstsTwentyParticlesUnlessItTakesTheWholeCapacity)
{
    ZRGoldStorage* storage = goldStorage(5);
    eng::ParticleSystem* effect = storage->getGatherEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), storage->getBodyNode());
    // The effect is attached to the body from the start but stays hidden until the first burst.
    EXPECT_FALSE(effect->isVisible());

    storage->playGatherAnimation(500);
    EXPECT_EQ(effect->getTotalParticles(), 20u);
    EXPECT_TRUE(effect->isVisible());
    // This call falls into the running burst and is ignored, as the single reset shows. After two
    // seconds the same call is accepted, and 8000 is twice the capacity of 4000, hence 200
    // particles.
    storage->playGatherAnimation(8000);
    EXPECT_EQ(effect->getResetCount(), 1u);
    TestStage::runSeconds(2);
    storage->playGatherAnimation(8000);
    EXPECT_EQ(effect->getTotalParticles(), 200u);

    // Level 4 has no capacity to compare the amount with, so no burst starts.
    ZRGoldStorage* empty = goldStorage(4, 20, 20);
    empty->playGatherAnimation(500);
    EXPECT_FALSE(empty->isGatherRunning());
}

TEST_F(ZRStorageTest, TechnologyHitPointsComeFromTheDefendEffectOfTheLevel)
{
    // The third entry of the list is the one at level 1, and it is what gives the 80 points. It
    // has to be set before the reload that the hit points are read after.
    setMainTech(*ZRResourcesManager::getInstance(), R"([{"level":0},{"level":0},{"level":1},{"level":0}])");
    ZRGoldStorage* storage = goldStorage(1);
    storage->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(storage->getTechHp(), 80);
    EXPECT_EQ(storage->getMaxTechHp(), 80);

    // The technology is unchanged, but the storage is now at level 2, for which the effect holds
    // nothing. The points follow the level of the building and are not carried over from level 1.
    ZRGoldStorage* higher = goldStorage(2, 20, 20);
    higher->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(higher->getTechHp(), 0);
}

}  // namespace
