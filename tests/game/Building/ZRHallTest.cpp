/*
 * Checks the hall building against a small fixture configuration: the building counts and storage
 * limits of its levels, the list of what the next level adds, the gather effects and the end of an
 * upgrade. Tests get their hall from makeHall, which creates it and runs init with the shared
 * configuration's hall entry, so the stage has to be open first. Where the result depends on whose
 * base is shown, the hall is given a SceneOfState, which is taken away again before that object
 * goes. Player levels and the guide step live in shared stores, so tests that set them put the old
 * values back.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Building/ZRHall.h"
#include "Building/ZRHallTableCell.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapSceneInterface.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

namespace {

// A map scene reduced to its state, which is all the hall asks of it here.
class SceneOfState : public ZRMapSceneInterface {
public:
    explicit SceneOfState(ZR_MAP_SCENE_STATE state) : state_(state) {}
    ZR_MAP_SCENE_STATE getSceneState() const override { return state_; }
    // No map layer stands behind this scene, so it suits just the hall calls that read the scene's
    // state.
    ZRMapLayer* getMapLayer() const override { return nullptr; }

private:
    ZR_MAP_SCENE_STATE state_;
};

// Looks at direct children only; effects deeper in the tree are not found. The number shows
// whether a repeated init has added a second pair of effects.
std::vector<eng::ParticleSystem*> particleChildren(const eng::Node& node)
{
    std::vector<eng::ParticleSystem*> found;
    for (eng::Node* child : node.getChildren()) {
        if (auto* effect = dynamic_cast<eng::ParticleSystem*>(child))
            found.push_back(effect);
    }
    return found;
}

// A plain copy of one list entry. The equality operator lets whole vectors be compared, so one
// check covers order, kinds and counts together.
struct Unit {
    int type;
    int count;
    bool operator==(const Unit& other) const { return type == other.type && count == other.count; }
};

// Copies the entries out by value, so a result stays as it was even when the hall refills the
// list. The cast is unchecked: the list has to hold BuildingUnit objects and nothing else.
std::vector<Unit> unitsOf(const eng::Array& list)
{
    std::vector<Unit> units;
    for (eng::Object* object : list) {
        const auto* unit = static_cast<const BuildingUnit*>(object);
        units.push_back({unit->getType(), unit->getCount()});
    }
    return units;
}

// The fixture's hall, at the game's own counts: level 2 adds a laboratory, an archer tower
// and 20 walls; level 3 a gold mine, a sun well, a mortar, two bombs and 20 more walls.
class ZRHallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture's configuration and particle lists; the shipped fonts.
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/hall", "assets/android-img"});
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override
    {
        TestStage::close();
    }

    // One entry serves all levels of the hall; init picks the level through its second argument.
    static eng::Dictionary* hallEntry()
    {
        return ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey("hall");
    }

    // A failed init is reported but the hall is still returned, so the rest of the test runs on.
    // The caller gets a plain pointer and has to retain the hall if it steps frames.
    static ZRHall* makeHall(int level)
    {
        ZRHall* hall = ZRHall::create(level);
        EXPECT_TRUE(hall->init(hallEntry(), level));
        return hall;
    }

    eng::Scene* scene_ = nullptr;
};

// The counts are totals for a level, not what the level adds: walls go 0, 20, 40, and the gold
// mine that comes with level 3 makes 2 of them.
TEST_F(ZRHallTest, TheAllowedCountOfEachKindFollowsTheLevel)
{
    struct Case {
        int level;
        int type;
        int allowed;
    };
    const Case cases[] = {
        {1, ZR_BUILDING_CANNON, 1},       {1, ZR_BUILDING_LABORATORY, 0},    {2, ZR_BUILDING_LABORATORY, 1},
        {1, ZR_BUILDING_WALL, 0},         {2, ZR_BUILDING_WALL, 20},         {3, ZR_BUILDING_WALL, 40},
        {1, ZR_BUILDING_BUILDER_HUT, 2},  {3, ZR_BUILDING_BUILDER_HUT, 2},   {3, ZR_BUILDING_GOLD_MINE, 2},
        {3, ZR_BUILDING_BOMB, 2},         {2, ZR_BUILDING_MORTAR, 0},        {3, ZR_BUILDING_MORTAR, 1},
        {1, ZR_BUILDING_SUN_WELL, 1},     {3, ZR_BUILDING_ARMY_CAMP, 1},
        // Kinds the hall does not count.
        {2, ZR_BUILDING_HALL, 0},         {2, ZR_BUILDING_DECORATION_FIRST, 0},
        {2, ZR_BUILDING_OBSTACLE_FIRST, 0}, {2, ZR_BUILDING_GROUP_DEFENSE, 0},
    };
    for (const Case& c : cases) {
        // The level is streamed before std::hex takes effect, so a failure shows the level in
        // decimal and the type in hexadecimal.
        SCOPED_TRACE(testing::Message() << "level " << c.level << " type " << std::hex << c.type);
        EXPECT_EQ(makeHall(c.level)->getMaxBuildingCount(c.type), c.allowed);
    }
    ZRHall* hall = makeHall(2);
    EXPECT_EQ(hall->getGoldStorageMax(), 2000);
    EXPECT_EQ(hall->getWaterStorageMax(), 2000);
}

TEST_F(ZRHallTest, TheUnlockListAndItsTableShowWhatTheNextLevelAdds)
{
    // The list is the next level's counts minus this level's. From level 1 to 2 the laboratory
    // goes from 0 to 1 and the walls from 0 to 20; builder huts and the like, which do not change,
    // get no entry.
    ZRHall* hall = makeHall(1);
    EXPECT_EQ(unitsOf(*hall->caclculateDeltaOfBuilding()),
              (std::vector<Unit>{{ZR_BUILDING_LABORATORY, 1}, {ZR_BUILDING_ARCHER_TOWER, 1}, {ZR_BUILDING_WALL, 20}}));

    // The hall is the table's data source. Its cell size is needed to create the table, so the
    // hall has to answer while there is no table yet, hence the null.
    ZRTableView* table = ZRTableView::create(hall, hall->cellSizeForTable(nullptr));
    ASSERT_NE(table, nullptr);
    // The loop below asks for cells 0 to 2, so a wrong count has to end the test here.
    ASSERT_EQ(hall->numberOfCellsInTableView(table), 3u);
    std::vector<std::string> labels;
    for (unsigned i = 0; i < 3; ++i) {
        auto* cell = dynamic_cast<ZRHallTableCell*>(hall->tableCellAtIndex(table, i));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->getCountLabel(), nullptr);
        labels.push_back(cell->getCountLabel()->getString());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"+1", "+1", "+20"}));
}

TEST_F(ZRHallTest, KindsTheNextLevelAllowsFewerOfAreListedWithNegativeCounts)
{
    // The game's own counts never fall from one level to the next, but a downloaded
    // configuration may lower some: here level 3 drops the army camp and the cannon.
    eng::Dictionary* third = ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_HALL, 3);
    ASSERT_NE(third, nullptr);
    // The level 3 entry is changed in place and before the hall is made. Both kinds then fall from
    // 1 at level 2 to 0 at level 3, which gives the two -1 entries. The counts are written as
    // strings.
    third->setObject(eng::String::create("0"), "army_camp");
    third->setObject(eng::String::create("0"), "cannon");
    ZRHall* hall = makeHall(2);
    eng::Array* first = hall->caclculateDeltaOfBuilding();
    // The fixed order of kinds; builder huts are never compared.
    EXPECT_EQ(unitsOf(*first), (std::vector<Unit>{{ZR_BUILDING_GOLD_MINE, 1},
                                                  {ZR_BUILDING_SUN_WELL, 1},
                                                  {ZR_BUILDING_ARMY_CAMP, -1},
                                                  {ZR_BUILDING_CANNON, -1},
                                                  {ZR_BUILDING_MORTAR, 1},
                                                  {ZR_BUILDING_BOMB, 2},
                                                  {ZR_BUILDING_WALL, 20}}));
    // The hall reuses its one list.
    EXPECT_EQ(hall->caclculateDeltaOfBuilding(), first);
    // Still 7 and not 14: the second call fills the list anew instead of adding to it.
    EXPECT_EQ(first->count(), 7u);
    // The top level of the fixture has no next level.
    EXPECT_EQ(makeHall(3)->caclculateDeltaOfBuilding()->count(), 0u);
}

TEST_F(ZRHallTest, TheHallKeepsUpTo1000OfEachResource)
{
    ZRHall* hall = makeHall(1);
    // json_pack hands the test a reference of its own, which is dropped right after initData.
    // Whatever the hall needs later has to be taken out of the record by then.
    json_t* record = json_pack("{s:i, s:i, s:i, s:i}", "id", 3, "state", 0, "goldStorage", 100, "elixirStorage", 900);
    hall->initData(*record);
    json_decref(record);
    EXPECT_EQ(hall->getGold(), 100);
    EXPECT_EQ(hall->getWater(), 900);
    // The stored gold is spread over the hall's 1500 hit points, so 100 gold give 100 / 1500 for
    // each point.
    EXPECT_FLOAT_EQ(hall->getGoldPerHitPoint(), 100.0f / 1500.0f);

    // Adding returns the part that did not fit. 900 + 300 would be 1200, so water stops at 1000
    // and 200 come back; 100 + 50 gold fit, so 0 comes back.
    EXPECT_EQ(hall->addWaterStorage(300), 200);
    EXPECT_EQ(hall->getWater(), 1000);
    EXPECT_EQ(hall->addGoldStorage(50), 0);
    EXPECT_EQ(hall->getGold(), 150);

    // The object manager's share of the player's resources.
    hall->setStoredAmount(ZR_BUILDING_GOLD_STORAGE, 5000);
    // The amount replaces what was there: water falls from 1000 to 640, while the 5000 gold are
    // cut to the limit of 1000.
    hall->setStoredAmount(ZR_BUILDING_WATER_STORAGE, 640);
    EXPECT_EQ(hall->getGold(), 1000);
    EXPECT_EQ(hall->getWater(), 640);
}

// Upgrades initialise the hall again at its new level; it keeps its first two effects.
TEST_F(ZRHallTest, TheGatherEffectsAreMadeOnceOverRepeatedInits)
{
    ZRHall* hall = makeHall(1);
    // Both pointers are kept for comparison, since an effect made anew by a later init would have
    // another address.
    eng::Object* water = hall->getWaterGatherEffect();
    eng::Object* money = hall->getMoneyGatherEffect();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(money, nullptr);
    // Noted before the repeated inits: if each init scaled the kept effect again, its address and
    // the number of effects would still be right and only the size would give it away.
    const float startSize = static_cast<eng::ParticleSystem*>(money)->getStartSize();

    hall->init(hallEntry(), 2);
    hall->init(hallEntry(), 3);

    EXPECT_EQ(hall->getWaterGatherEffect(), water);
    EXPECT_EQ(hall->getMoneyGatherEffect(), money);
    EXPECT_EQ(particleChildren(*hall->getBodyNode()).size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<eng::ParticleSystem*>(money)->getStartSize(), startSize);
    // Init leaves the effect hidden; it becomes visible when a gather plays.
    EXPECT_FALSE(static_cast<eng::ParticleSystem*>(money)->isVisible());
}

// The real path of a re-initialisation: an upgrade that ends.
TEST_F(ZRHallTest, AFinishedUpgradeRaisesTheStoresHallLevelAndKeepsTheEffects)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The store is shared, so both values are saved here and put back at the end. Only EXPECT
    // checks stand in between, so a failed one still reaches the restore.
    const int guideStep = store->getGuideStep();
    const int hallLevel = store->getHallLevel();
    store->setGuideStep(100);
    ZRHall* hall = makeHall(1);
    // The state is set by hand, so the upgrade can end without waiting for a timer.
    hall->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);

    hall->finishUpgrade(false);

    EXPECT_EQ(hall->getLevel(), 2);
    EXPECT_EQ(hall->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(store->getHallLevel(), 2);
    // The allowed counts move with the level: a level 1 hall allows no walls, the same hall at
    // level 2 allows 20.
    EXPECT_EQ(hall->getMaxBuildingCount(ZR_BUILDING_WALL), 20);
    EXPECT_EQ(particleChildren(*hall->getBodyNode()).size(), 2u);
    store->setHallLevel(hallLevel);
    store->setGuideStep(guideStep);
}

// The hall level and the tutorial are the player's own; a visited hall finishing its upgrade
// raises the visited player's level and leaves the tutorial where it is.
TEST_F(ZRHallTest, AnUpgradeEndingInAVisitSetsTheVisitedPlayersHallLevel)
{
    ZRResourcesManager* player = ZRResourcesManager::getInstance();
    ZRResourcesManager* visited = ZRResourcesManager::getOtherInstance();
    const int guideStep = player->getGuideStep();
    const int hallLevel = player->getHallLevel();
    const int visitedLevel = visited->getHallLevel();
    // The two stores start at different levels, 5 and 1, so a level of 2 written to the wrong
    // store would show in the checks.
    player->setHallLevel(5);
    visited->setHallLevel(1);
    player->setGuideStep(20);
    // Requests queued earlier are dropped, so the empty queue checked below speaks for
    // finishUpgrade alone.
    dropQueuedRequests();

    SceneOfState scene(ZR_MAP_SCENE_STATE_VISIT);
    ZRHall* hall = makeHall(1);
    hall->setScene(&scene);
    hall->setBuildingState(ZR_MAP_BUILDING_STATE_UPGRADING);
    hall->finishUpgrade(false);

    EXPECT_EQ(hall->getLevel(), 2);
    EXPECT_EQ(visited->getHallLevel(), 2);
    EXPECT_EQ(player->getHallLevel(), 5);
    EXPECT_EQ(player->getGuideStep(), 20);
    EXPECT_TRUE(takeQueuedRequests().empty());
    // The scene is a local object and the hall holds a plain pointer to it, so the pointer is
    // cleared before the scene goes out of scope.
    hall->setScene(nullptr);
    player->setHallLevel(hallLevel);
    visited->setHallLevel(visitedLevel);
    player->setGuideStep(guideStep);
    dropQueuedRequests();
}

TEST_F(ZRHallTest, AGatherEffectPlaysOnceASecond)
{
    // Frames drain the release pool; the map would hold the hall.
    const eng::RetainPtr<ZRHall> hall(makeHall(1));
    scene_->addChild(hall->getBodyNode());
    // Both stores are filled first, because a gather does not start while water is missing.
    hall->setStoredAmount(ZR_BUILDING_GOLD_STORAGE, 1000);
    hall->setStoredAmount(ZR_BUILDING_WATER_STORAGE, 1000);
    auto* money = static_cast<eng::ParticleSystem*>(hall->getMoneyGatherEffect());
    auto* water = static_cast<eng::ParticleSystem*>(hall->getWaterGatherEffect());

    hall->playGatherAnimation(500);
    // The gathered amount sets the number of particles: 500 gives 20 here, and 3000 gives 300
    // further down.
    EXPECT_EQ(money->getTotalParticles(), 20u);
    EXPECT_EQ(water->getTotalParticles(), 20u);
    EXPECT_TRUE(money->isVisible());
    EXPECT_EQ(money->getResetCount(), 1u);

    eng::Director::getInstance()->stepFrame(0.5f);
    // Half a second after the first play the gather still runs, so this call changes nothing and
    // the reset count stays at 1.
    hall->playGatherAnimation(3000);
    EXPECT_EQ(money->getResetCount(), 1u);

    // 0.5 + 0.6 makes 1.1 seconds, just past the one second a gather lasts, so the next call
    // restarts the effects.
    eng::Director::getInstance()->stepFrame(0.6f);
    EXPECT_FALSE(hall->isGatherRunning());
    hall->playGatherAnimation(3000);
    EXPECT_EQ(money->getTotalParticles(), 300u);
    EXPECT_EQ(money->getResetCount(), 2u);
}

TEST_F(ZRHallTest, NothingGathersFromAnEmptyHall)
{
    ZRHall* hall = makeHall(1);
    // Only gold is stored and water stays as init left it. That is enough to stop the whole
    // gather, the money effect included.
    hall->setStoredAmount(ZR_BUILDING_GOLD_STORAGE, 1000);
    hall->playGatherAnimation(500);
    EXPECT_FALSE(hall->isGatherRunning());
    EXPECT_EQ(static_cast<eng::ParticleSystem*>(hall->getMoneyGatherEffect())->getResetCount(), 0u);
}

TEST_F(ZRHallTest, OnlyTheOwnBaseOffersTheTechnologyPanel)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        bool technology;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, true},      {ZR_MAP_SCENE_STATE_VISIT, false},
        {ZR_MAP_SCENE_STATE_RAID, false},     {ZR_MAP_SCENE_STATE_REPLAY, false},
        {ZR_MAP_SCENE_STATE_CLAN_WAR, false}, {ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SceneOfState scene(c.state);
        ZRHall* hall = makeHall(1);
        // The menu depends on the scene's state, so the scene is set before the menu is asked for
        // and cleared before this pass of the loop destroys it.
        hall->setScene(&scene);
        const int menu = hall->onCreateBuildingMenu();
        // The menu is a set of bits, so each entry is tested with a mask. The information entry is
        // there in all six states and shows that the menu was built at all.
        EXPECT_EQ((menu & ZR_BUILDING_MENU_TECHNOLOGY) != 0, c.technology);
        EXPECT_NE(menu & ZR_BUILDING_MENU_INFO, 0);
        hall->setScene(nullptr);
    }
}

} // namespace
