// Gold mines and sun wells: production rate, the minute timer up to the collect icon,
// collections and their replies, bursts and the sun well's flash.
#include <gtest/gtest.h>

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "Building/ZRGoldMine.h"
#include "Building/ZRGoldStorage.h"
#include "Building/ZRSunWell.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/NotificationCenter.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/label/LabelAtlas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrame.h"
#include "tests/game/Building/ResourceBuildingFixture.h"

namespace {

using resource_buildings::ResourceBuildingTest;

// The fixture's mine: level 1 makes 600 an hour up to 1000 and has 400 hit points; level 2
// makes 301 an hour up to 1200; level 3 names no production. Collect technology level 1 adds
// a tenth of the plain rate, level 10 a half.
class ZRResourceProducerTest : public ResourceBuildingTest {
protected:
    // Starts a new home scene, puts a mine on it and fills the mine from the record, whose default
    // carries just an id. It doesn't call reload, so a test that needs the minute timer running,
    // or the icon shown on entering the scene, has to call reload itself.
    ZRGoldMine* homeMine(int level, const char* record = R"({"id":7})")
    {
        ZRMapScene* scene = runScene(ZR_MAP_SCENE_STATE_HOME);
        ZRGoldMine* mine = place(ZRGoldMine::createGoldMine(), "gold_mine", level, *scene, 10, 10);
        readRecord(*mine, record);
        return mine;
    }

    // The collect icons' pictures, told apart by their widths.
    static constexpr float kNormalIconWidth = 40;
    // The two widths must stay different from each other and from 0, because iconWidth returns 0
    // for a missing icon and the tests compare widths to tell the pictures apart.
    static constexpr float kFullIconWidth = 44;

    // Registers the pictures before a test creates its building. The mine's money pictures and the
    // well's drops share the two widths, so iconWidth reads the same for both kinds of producer.
    void SetUp() override
    {
        ResourceBuildingTest::SetUp();
        for (const char* name : {"btn_money.png", "btn_drops.png"})
            TestStage::addBlankFrame(name, kNormalIconWidth, 40);
        for (const char* name : {"btn_money_full.png", "btn_drops_full.png"})
            TestStage::addBlankFrame(name, kFullIconWidth, 40);
    }

    static bool showsIcon(const ZRResourceProducer& producer)
    {
        return producer.getTopNode()->getChildByTag(ZRResourceProducer::kCollectIconTag) != nullptr;
    }

    // The width of the icon's picture; 0 without an icon.
    static float iconWidth(const ZRResourceProducer& producer)
    {
        // The tagged node is a menu whose first child is the sprite item. A missing menu, an empty
        // one, a child of another class or an item without a normal picture gives 0 instead of a
        // crash.
        const eng::Node* menu = producer.getTopNode()->getChildByTag(ZRResourceProducer::kCollectIconTag);
        if (!menu || menu->getChildren().empty())
            return 0.0f;
        const auto* item = dynamic_cast<const eng::MenuItemSprite*>(menu->getChildren().front());
        return item && item->getNormalImage() ? item->getNormalImage()->getContentSize().width : 0.0f;
    }

    static void fillStore(unsigned gold, unsigned maximum)
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setMaxGoldStorage(maximum);
        store->setCurrentGold(gold);
    }
};

// Works on level 2, whose odd rate of 301 makes the truncation visible: half of it is 150.5 and
// counts as 150, a tenth is 30.1 and counts as 30.
TEST_F(ZRResourceProducerTest, RateAddsTheVipHalfAndTheCollectTechnologyOfTheOwnBase)
{
    struct Case {
        bool vip;
        int collectLevel;
        ZR_MAP_SCENE_STATE scene;
        int rate;
        // The bonus that VIP would bring. It is 150 in the rows without VIP too, where it is left
        // out of the rate.
        int vipBonus;
        int technologyBonus;
    };
    // The rate is the plain 301 plus the bonuses that apply. Level 10 with VIP gives 301 + 150 +
    // 150 = 601. Collect level 11 has no effect to add, so the rate stays at 301. In the raid row
    // VIP still counts but the technology doesn't, which gives 451 and not 481.
    const Case cases[] = {
        {true, 0, ZR_MAP_SCENE_STATE_HOME, 451, 150, 0},
        {false, 1, ZR_MAP_SCENE_STATE_HOME, 331, 150, 30},
        {true, 10, ZR_MAP_SCENE_STATE_HOME, 601, 150, 150},
        {false, 11, ZR_MAP_SCENE_STATE_HOME, 301, 150, 0},
        {false, 1, ZR_MAP_SCENE_STATE_VISIT, 301, 150, 0},
        {true, 1, ZR_MAP_SCENE_STATE_RAID, 451, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "collect level " << c.collectLevel << " scene " << c.scene);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setVipDate(c.vip ? 1 : 0);
        setMainTech(*store, ("[{\"level\":" + std::to_string(c.collectLevel) + "}]").c_str());
        ZRMapScene* scene = runScene(c.scene);
        ZRGoldMine* mine = place(ZRGoldMine::createGoldMine(), "gold_mine", 2, *scene, 10, 10);
        // The technology bonus depends on the scene state handed to reload, so the rates are read
        // after this call.
        mine->reload(c.scene);
        EXPECT_EQ(mine->getGenerationPerHour(), c.rate);
        EXPECT_EQ(mine->getVipGenerationPerHour(), c.vipBonus);
        EXPECT_EQ(mine->getTechGenerationPerHour(), c.technologyBonus);
    }
}

// Shows the difference between the two ways to the rate: reload leaves the technology out of a
// visited base, while the technology notification counts it there as well.
TEST_F(ZRResourceProducerTest, ATechnologyChangeCountsThePlayersLevelInEveryScene)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    store->setVipDate(1);
    ZRMapScene* scene = runScene(ZR_MAP_SCENE_STATE_VISIT);
    ZRGoldMine* mine = place(ZRGoldMine::createGoldMine(), "gold_mine", 2, *scene, 10, 10);
    mine->reload(ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(mine->getGenerationPerHour(), 451);

    // Both values change before the notification is posted, so the expected rate loses the VIP
    // half and gains the tenth in one step: 301 + 30 = 331.
    setMainTech(*store, R"([{"level":1}])");
    store->setVipDate(0);
    eng::NotificationCenter::getInstance().postNotification("NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED");
    EXPECT_EQ(mine->getTechGenerationPerHour(), 30);
    EXPECT_EQ(mine->getGenerationPerHour(), 331);
}

// Follows the timer through its cycle. Level 1 makes 600 an hour, which is 10 for each minute that
// passes. The icon appears at the twentieth part of the capacity and the timer stops there until
// the next reload.
TEST_F(ZRResourceProducerTest, ProductionGrowsEachMinuteUntilTheIconShowsAndThenRests)
{
    fillStore(0, 5000);
    ZRGoldMine* mine = homeMine(1);
    mine->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_FALSE(showsIcon(*mine));

    // One minute brings 10, which is below the 50 needed for the icon.
    TestStage::runSeconds(60);
    EXPECT_FLOAT_EQ(mine->getProductCount(), 10.0f);
    EXPECT_FALSE(showsIcon(*mine));
    TestStage::runSeconds(4 * 60);
    // 50 is exactly 5 % of 1000.
    EXPECT_FLOAT_EQ(mine->getProductCount(), 50.0f);
    EXPECT_TRUE(mine->isCollectEnabled());
    EXPECT_TRUE(showsIcon(*mine));
    // With the icon on show, ten more minutes would have added 100 if the timer were still
    // running.
    TestStage::runSeconds(10 * 60);
    EXPECT_FLOAT_EQ(mine->getProductCount(), 50.0f);

    // A reload arms the timer again.
    mine->reload(ZR_MAP_SCENE_STATE_HOME);
    TestStage::runSeconds(60);
    EXPECT_FLOAT_EQ(mine->getProductCount(), 60.0f);
}

TEST_F(ZRResourceProducerTest, TheEstimateNeverPassesTheCapacity)
{
    fillStore(0, 5000);
    // Starts 5 below the capacity, so that the next step of 10 would reach 1005 and has to be cut
    // to 1000. The update is called directly, without running a minute of game time.
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":995})");
    mine->onProductUpdate();
    EXPECT_FLOAT_EQ(mine->getProductCount(), 1000.0f);
}

TEST_F(ZRResourceProducerTest, NoProductionOutsideTheOwnBaseOrWhileBuilding)
{
    ZRMapScene* visit = runScene(ZR_MAP_SCENE_STATE_VISIT);
    ZRGoldMine* visited = place(ZRGoldMine::createGoldMine(), "gold_mine", 1, *visit, 10, 10);
    visited->reload(ZR_MAP_SCENE_STATE_VISIT);
    TestStage::runSeconds(120);
    EXPECT_FLOAT_EQ(visited->getProductCount(), 0.0f);

    // The hour that is left outlasts the two minutes run below, so the mine is still upgrading
    // when its product is checked.
    ZRGoldMine* upgrading = homeMine(1, R"({"id":7,"state":2,"rest_time":3600})");
    upgrading->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_FALSE(upgrading->canProduce());
    TestStage::runSeconds(120);
    EXPECT_FLOAT_EQ(upgrading->getProductCount(), 0.0f);
}

// A refused collection returns 1, takes the icon away and leaves the 300 in the mine, so that the
// player can collect it later.
TEST_F(ZRResourceProducerTest, AFullStorageBlocksTheCollectionAndSendsNothing)
{
    fillStore(5000, 5000);
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");
    // The icon is shown by hand, since homeMine doesn't reload. Without it the check that the
    // collection removes the icon would prove nothing.
    mine->showCollectIcon();
    ASSERT_TRUE(showsIcon(*mine));

    EXPECT_EQ(mine->collectGold(), 1);
    EXPECT_FALSE(showsIcon(*mine));
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_FLOAT_EQ(mine->getProductCount(), 300.0f);
}

// The store has room for 1000 - 880 = 120 of the 300 waiting. The label shows those 120, yet the
// mine is emptied completely and not left with 180.
TEST_F(ZRResourceProducerTest, ACollectionPopsWhatStillFitsAndSendsTheRequest)
{
    fillStore(880, 1000);
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");

    EXPECT_EQ(mine->collectGold(), 0);
    // The popped number is a label atlas hung on the top node under its own tag. The cast gives
    // null for a missing node or one of another class, and the assertion below stops the test
    // before it is used.
    const auto* count =
        dynamic_cast<eng::LabelAtlas*>(mine->getTopNode()->getChildByTag(ZRResourceProducer::kCollectedCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "120");
    EXPECT_EQ(count->getCharMapFile(), "number/number_3.png");
    EXPECT_FLOAT_EQ(mine->getProductCount(), 0.0f);

    const auto requests = takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0]->getRoute(), "building.buildHandler.collect");
    // The request names the mine by the id from its record, not by its place on the map.
    EXPECT_EQ(json_integer_value(json_object_get(requests[0]->getMsg(), "bid")), 7);
    ASSERT_NE(requests[0]->getResponse(), nullptr);
}

TEST_F(ZRResourceProducerTest, TheIconShowsTheFullPictureOnlyWhenTheStorageIsExactlyFull)
{
    // One below the maximum still counts as not full. The 300 waiting is above the 50 that the
    // icon needs, so the reload shows it.
    fillStore(999, 1000);
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");
    mine->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(iconWidth(*mine), kNormalIconWidth);

    // The next change of the player's gold redraws the icon; a reload would not be needed.
    fillStore(1000, 1000);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE");
    EXPECT_EQ(iconWidth(*mine), kFullIconWidth);
    // The refusal removes the icon but keeps the 300. That is why the next gold notification can
    // bring the icon back, now with the normal picture because 1000 no longer fills 1200.
    EXPECT_EQ(mine->collectGold(), 1);
    EXPECT_EQ(iconWidth(*mine), 0.0f);

    fillStore(1000, 1200);
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RESOURCE_CURRENT_GOLD_UPDATE");
    EXPECT_EQ(iconWidth(*mine), kNormalIconWidth);
}

// Gold changes in the one row that has both code 200 and a player record. A missing code counts as
// a failure, just like 500.
TEST_F(ZRResourceProducerTest, TheReplyAppliesThePlayerAndSpreadsTheGoldAgain)
{
    struct Case {
        const char* reply;
        unsigned gold;
        int stored;
    };
    // The expected 2000 comes from the sharing rule: of 6000 gold the hall keeps 1000, the other
    // 5000 are half of the 10000 that fit above the hall, and half of the storage's 4000 is 2000.
    // With 1000 gold the hall takes everything and the storage gets 0.
    const Case cases[] = {
        {R"({"code":200,"player":{"gold":6000}})", 6000, 2000},
        {R"({"code":200})", 1000, 0},
        {R"({"code":500,"player":{"gold":6000}})", 1000, 0},
        {R"({"player":{"gold":6000}})", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        fillStore(1000, 11000);
        ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");
        auto* storage = place(ZRGoldStorage::createGoldStorage(), "gold_storage", 5, *runningScene(), 20, 20);
        ASSERT_EQ(mine->collectGold(), 0);
        dropRequests();

        json_t* reply = resource_buildings::parseJson(c.reply);
        // The reply is handed straight to the callback, so the request that the collection queued
        // is dropped beforehand. The JSON value belongs to the test and is released after the
        // call.
        mine->onCollectCallback(*reply);
        json_decref(reply);
        EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentGold(), c.gold);
        EXPECT_EQ(storage->getStorageCount(), c.stored);
    }
}

// The reply may come after the player went on to another base: it applies the player's record
// but spreads the gold over the map that sent it only, never over the one shown now.
TEST_F(ZRResourceProducerTest, ALateReplySpreadsTheGoldOverTheMapThatSentItOnly)
{
    struct Case {
        const char* name;
        bool keepHomeMap;
        bool mineLeftTheMap;
    };
    const Case cases[] = {
        {"home map still kept", true, false},
        {"mine taken off its map", true, true},
        {"home map gone", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillStore(1000, 11000);
        ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");
        // Retaining the scene keeps the home map alive after the raid scene replaces it. With a
        // null pointer nothing here holds the map, which is the third case.
        eng::RetainPtr<ZRMapScene> home(c.keepHomeMap ? runningScene() : nullptr);
        auto* homeStorage = place(ZRGoldStorage::createGoldStorage(), "gold_storage", 5, *runningScene(), 20, 20);
        ASSERT_EQ(mine->collectGold(), 0);
        // Taking the requests over keeps their responses alive until the late delivery further
        // down, after the scene has changed.
        std::vector<std::unique_ptr<ZRRequest>> sent = takeRequests();
        ASSERT_EQ(sent.size(), 1u);
        if (c.mineLeftTheMap)
            runningScene()->removeMapObject(mine);

        ZRMapScene* raid = runScene(ZR_MAP_SCENE_STATE_RAID);
        auto* robbed = place(ZRGoldStorage::createGoldStorage(), "gold_storage", 5, *raid, 20, 20);
        // 1500 differs from the 2000 that a spreading of the new gold would give a storage of
        // level 5, so a wrong spreading over the raided map would be noticed.
        readRecord(*robbed, R"({"id":4,"goldStorage":1500})");
        json_t* reply = resource_buildings::parseJson(R"({"code":200,"player":{"gold":6000,"maxGold":11000}})");
        // The data is set first and the test's own reference dropped before the delivery, so
        // deliver works with what the response holds.
        sent[0]->getResponse()->setData(reply);
        json_decref(reply);
        sent[0]->getResponse()->deliver();

        // The player's gold is applied in all three cases, whether or not the sending map or its
        // mine is still there.
        EXPECT_EQ(ZRResourcesManager::getInstance()->getCurrentGold(), 6000u);
        EXPECT_EQ(robbed->getStorageCount(), 1500);
        // The home map's storages follow the player's new gold: 5000 above the hall's share.
        if (c.keepHomeMap) {
            // homeStorage may be read just while its map is retained. The row with the mine taken
            // off expects 2000 too, so the spreading must not depend on the mine still standing on
            // the map.
            EXPECT_EQ(homeStorage->getStorageCount(), 2000);
        }
    }
}

TEST_F(ZRResourceProducerTest, ABurstHasTwentyParticlesUnlessTheWholeCapacityIsTaken)
{
    struct Case {
        int count;
        unsigned particles;
    };
    // The capacity is 1000 and each whole capacity taken adds 100 particles: 2500 contains two,
    // which gives 200. Below one whole capacity, and for a negative count, the burst falls back to
    // 20.
    const Case cases[] = {{300, 20}, {999, 20}, {1000, 100}, {2500, 200}, {-5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A new mine for each row, because a burst that is still running blocks the next one and
        // the reset count has to start from 0.
        ZRGoldMine* mine = homeMine(1);
        eng::ParticleSystem* effect = mine->getGatherEffect();
        ASSERT_NE(effect, nullptr);
        mine->playGatherAnimation(c.count);
        EXPECT_EQ(effect->getTotalParticles(), c.particles);
        EXPECT_EQ(effect->getParent(), mine->getBodyNode());
        EXPECT_EQ(effect->getResetCount(), 1u);
    }
}

TEST_F(ZRResourceProducerTest, OneBurstAtATimeAndNoneWithoutCapacity)
{
    ZRGoldMine* mine = homeMine(1);
    eng::ParticleSystem* effect = mine->getGatherEffect();
    // The second call comes while the first burst runs and is ignored, so the particle system is
    // reset once. After two seconds the burst is over and a further call resets it again.
    mine->playGatherAnimation(100);
    mine->playGatherAnimation(100);
    EXPECT_EQ(effect->getResetCount(), 1u);
    TestStage::runSeconds(2);
    EXPECT_FALSE(mine->isGatherRunning());
    mine->playGatherAnimation(100);
    EXPECT_EQ(effect->getResetCount(), 2u);

    // Level 2 of the well holds nothing: its icon is due at once and it never bursts.
    ZRSunWell* well = place(ZRSunWell::createSunWell(), "sun_well", 2, *runningScene(), 20, 20);
    // The icon is due at 5 % of the capacity. With a capacity of 0 that threshold is 0 as well,
    // and an empty well already reaches it.
    EXPECT_TRUE(well->isCollectEnabled());
    well->playGatherAnimation(100);
    EXPECT_FALSE(well->isGatherRunning());
    EXPECT_EQ(well->getGatherEffect()->getResetCount(), 0u);
}

TEST_F(ZRResourceProducerTest, StealRateIsHalfTheWaitingAmountOverTheHitPoints)
{
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"producted":300})");
    // Half of 300 is 150, and 150 over 400 hit points is 0.375 for each point. A hit of 100 points
    // then takes 37.5, truncated to 37.
    EXPECT_FLOAT_EQ(mine->getStealPerHitPoint(), 0.375f);
    EXPECT_EQ(mine->getStealResourceCount(100), 37);

    // A level without hit points must not give an infinite rate.
    ZRSunWell* well = place(ZRSunWell::createSunWell(), "sun_well", 2, *runningScene(), 20, 20);
    readRecord(*well, R"({"id":8,"producted":300})");
    EXPECT_EQ(well->getHP(), 0);
    EXPECT_FLOAT_EQ(well->getStealPerHitPoint(), 0.0f);
    EXPECT_EQ(well->getStealResourceCount(100), 0);
}

// VIP stays on for the whole test. Before the upgrade it counts: 600 + 300 = 900. Right after the
// upgrade the rate is the new level's plain 301, not 451, and the 200 that were waiting are gone.
TEST_F(ZRResourceProducerTest, AnUpgradeStartsAgainFromNothingAtThePlainRate)
{
    ZRResourcesManager::getInstance()->setVipDate(1);
    ZRGoldMine* mine = homeMine(1, R"({"id":7,"state":2,"rest_time":30,"producted":200})");
    mine->reload(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(mine->getGenerationPerHour(), 900);

    mine->finishUpgrade(false);
    EXPECT_EQ(mine->getLevel(), 2);
    EXPECT_FLOAT_EQ(mine->getProductCount(), 0.0f);
    EXPECT_EQ(mine->getGenerationMax(), 1200);
    EXPECT_EQ(mine->getGenerationPerHour(), 301);

    // A level without a capacity keeps the last one.
    mine->finishUpgrade(false);
    EXPECT_EQ(mine->getLevel(), 3);
    EXPECT_EQ(mine->getGenerationMax(), 1200);
}

TEST_F(ZRResourceProducerTest, TheWellDiffersFromTheMineInItsResourceAndItsFlash)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    store->setMaxEnergyStorage(1000);
    store->setCurrentEnergy(1000);
    ZRMapScene* scene = runScene(ZR_MAP_SCENE_STATE_HOME);
    ZRSunWell* well = place(ZRSunWell::createSunWell(), "sun_well", 1, *scene, 10, 10);
    readRecord(*well, R"({"id":9,"producted":100})");
    EXPECT_EQ(well->getTypeCode(), ZR_BUILDING_SUN_WELL);
    // The well has one particle effect that is reached through two getters, while the getter for
    // the mine's effect gives null.
    EXPECT_EQ(well->getWaterGatherEffect(), well->getGatherEffect());
    EXPECT_EQ(well->getMoneyGatherEffect(), nullptr);
    // Full elixir refuses the collection in the same way as full gold does for the mine.
    EXPECT_EQ(well->collectWater(), 1);

    store->setCurrentEnergy(0);
    EXPECT_EQ(well->collectWater(), 0);
    const auto requests = takeRequests();
    // Two collections were tried but one request is waiting: the refused one sent nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json_integer_value(json_object_get(requests[0]->getMsg(), "bid")), 9);
}

TEST_F(ZRResourceProducerTest, TheFlashPlaysWhenItsFramesAreLoaded)
{
    // This well has to be created before the frames are registered below. It shows that a well
    // without its pictures simply goes without the flash node.
    ZRMapScene* scene = runScene(ZR_MAP_SCENE_STATE_HOME);
    ZRSunWell* bare = place(ZRSunWell::createSunWell(), "sun_well", 1, *scene, 10, 10);
    EXPECT_EQ(bare->getBodyNode()->getChildByTag(ZRSunWell::kFlashTag), nullptr);

    // The frames are numbered from 1 to 15, and the animation is expected to hold all 15 of them.
    for (int number = 1; number <= 15; ++number)
        TestStage::addBlankFrame("sunwell_flash_" + std::to_string(number) + ".png", 8, 8);
    ZRSunWell* well = place(ZRSunWell::createSunWell(), "sun_well", 1, *scene, 20, 20);
    ASSERT_NE(well->getBodyNode()->getChildByTag(ZRSunWell::kFlashTag), nullptr);
    // The animation is looked up in the shared cache by name, so the name and the timing checked
    // here are those under which the well registered it.
    const eng::Animation* animation = eng::AnimationCache::getInstance().animationByName("sunWellFlashAnimation");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 15u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.15f);
    // Initialising again replaces the flash instead of adding a second one.
    well->init(entry("sun_well"), 1);
    // Counts by tag and not by the number of children, since the body node can carry other
    // children such as the gather effect.
    int flashes = 0;
    for (const eng::Node* child : well->getBodyNode()->getChildren())
        flashes += child->getTag() == ZRSunWell::kFlashTag ? 1 : 0;
    EXPECT_EQ(flashes, 1);
}

}  // namespace
