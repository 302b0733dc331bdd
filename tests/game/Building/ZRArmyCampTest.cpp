/*
 * Tests the army camp from its server record to the soldiers standing in it: the capacity it adds
 * to a player's store, the badge for a full army, the tiles and paths soldiers wander on, and the
 * table and panel listing the army. The fixture opens a stage on the shipped assets, resets both
 * player stores and installs a seeded random source, so each test starts from the same state.
 * Camps are built by makeCamp() or campFromRecord(). Walking needs a live ZRHomeActivity, which
 * supplies the path finder; without one, soldiers are placed but stay where they are.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRArmyCampTableCell.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scroll/TableView.h"
#include "engine/scroll/TableViewCell.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/TestStage.h"

namespace {

// Counts the posts of one tag.
class TagCounter : public eng::Object {
public:
    // Listens from construction to the end of its scope, so a test creates it just before the step
    // whose posts it wants to count.
    explicit TagCounter(const char* tag) : tag_(tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagCounter::heard), tag_);
    }
    // The counter lives on the stack of a test, so it has to sign off here; the notification
    // centre would otherwise post to an object that is gone.
    ~TagCounter() override { eng::NotificationCenter::getInstance().removeObserver(this, tag_); }
    void heard(eng::Object*) { ++count; }
    int count = 0;

private:
    std::string tag_;
};

// Every draw gives the largest value, so the unit draw is exactly 1.
class TopRandom : public eng::Random {
protected:
    // This is 281474976710655, the largest 48-bit number. The ULL suffix makes the shift a 64-bit
    // one; a plain int could not hold it.
    std::uint64_t nextState() override { return (1ULL << 48) - 1; }
};

// The caller owns the returned value and has to json_decref() it. Text that does not parse is
// recorded as a failure with the parser's message, and null is returned.
json_t* parse(const char* text)
{
    json_error_t error;
    json_t* value = json_loads(text, 0, &error);
    EXPECT_NE(value, nullptr) << error.text << " in " << text;
    return value;
}

// The first tile belongs to the area and the one at first plus size does not: 4 by 4 at (10, 10)
// covers 10 to 13 on both axes. The casts keep the sums signed like the coordinates.
bool insideArea(const ZRMapCoordinate& tile, const ZRMapCoordinate& first, const ZRMapAreaSize& area)
{
    return tile.x >= first.x && tile.y >= first.y && tile.x < first.x + static_cast<int32_t>(area.w) &&
           tile.y < first.y + static_cast<int32_t>(area.h);
}

class ZRArmyCampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        // Loads the building configuration up front. If the camp's entry is missing, setup fails
        // here and the test body is not run, so makeCamp() has an entry to work with.
        ASSERT_NE(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_ARMY_CAMP), nullptr);
        store()->reset();
        ZRResourcesManager::getOtherInstance()->reset();
        // A fixed seed gives the same draws on every run, so a failing tile or walk can be
        // repeated.
        random_.seed(7);
        eng::Random::setCurrent(&random_);
    }
    void TearDown() override
    {
        // The current source points at a member of this fixture and must be taken out before the
        // fixture is destroyed.
        eng::Random::setCurrent(nullptr);
        store()->reset();
        ZRResourcesManager::getOtherInstance()->reset();
        // Rune bonuses read the item catalogue of these search paths; later suites read their own.
        TestStage::close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    ZRMapScene* makeScene(ZR_MAP_SCENE_STATE state)
    {
        ZRMapScene* scene = ZRMapScene::create();
        scene->setSceneState(state);
        scene->initial();
        // Holding the scene here keeps it alive until the fixture goes, so tests may use the plain
        // pointer throughout.
        scenes_.push_back(eng::RetainPtr<ZRMapScene>(scene));
        return scene;
    }

    // An empty own base on stage with its controller, whose path finder the camps' walks use;
    // the caller releases the controller.
    ZRHomeActivity* openEmptyHome()
    {
        json_t* reply = parse(R"({"player":{},"buildings":[],"main_tech":[]})");
        auto* activity = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        // The scene is retained apart from its controller because tests release the controller
        // first and then still remove the camp from the scene.
        scenes_.push_back(eng::RetainPtr<ZRMapScene>(activity->getMapScene()));
        eng::Director::getInstance()->runWithScene(activity->getMapScene());
        return activity;
    }

    // The camp has its configuration and level but no scene, position or soldier list; tests add
    // what they need.
    ZRArmyCamp* makeCamp(int level)
    {
        ZRArmyCamp* camp = ZRArmyCamp::createArmyCamp();
        camp->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_ARMY_CAMP), level);
        return camp;
    }

    // A camp read from a server record on a map of that state, standing at (10, 10).
    ZRArmyCamp* campFromRecord(ZRMapScene* scene, int level, int state)
    {
        ZRArmyCamp* camp = makeCamp(level);
        // The scene has to be set before the record is read: its state decides whether the
        // capacity goes to the player's store or to the visited player's.
        camp->setScene(scene);
        const std::string text = "{\"id\":7,\"kind\":501,\"level\":" + std::to_string(level) +
                                 ",\"x\":10,\"y\":10,\"state\":" + std::to_string(state) + ",\"rest_time\":30}";
        json_t* record = parse(text.c_str());
        camp->initData(*record);
        json_decref(record);
        return camp;
    }

    // Soldiers of kind 1 (one housing place each), in a list the camp will own.
    static eng::Array* soldiers(int count)
    {
        eng::Array* list = eng::Array::create();
        for (int made = 0; made < count; ++made)
            list->addObject(ZRSoldier::create(ZR_ROLE_TYPE(1), 1, 0));
        // This extra reference is the one the camp takes over in setSoldiers(). A test that wants
        // to keep the list longer than the camp must hold one of its own.
        list->retain();
        return list;
    }

    static void addFrame(const char* name) { TestStage::addBlankFrame(name, 40, 20); }

    // Advances in frames of a tenth of a second rather than one big jump, so timers and walks
    // progress as they do in play. Six seconds take about sixty frames.
    static void stepSeconds(float seconds)
    {
        for (float elapsed = 0; elapsed < seconds; elapsed += 0.1f)
            eng::Director::getInstance()->stepFrame(0.1f);
    }

    std::vector<eng::RetainPtr<ZRMapScene>> scenes_;
    eng::Random random_;
};

TEST_F(ZRArmyCampTest, ACampReadFromTheServerAddsItsCapacityUnlessUnderConstruction)
{
    struct Case {
        int state;
        int expectedCapacity;
    };
    // State 1 is the camp under construction and the only one here that adds nothing to the store.
    // A camp being upgraded, state 2, goes on counting with its present level.
    const Case cases[] = {{0, 20}, {1, 0}, {2, 20}, {6, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The cases share one store and a camp adds to what is there, so without this the second
        // counted camp would show 40.
        store()->setArmyCampsCapacity(0);
        TagCounter posts(ZRArmyCamp::kCapacityChangedTag);
        ZRArmyCamp* camp = campFromRecord(makeScene(ZR_MAP_SCENE_STATE_HOME), 1, c.state);
        // The camp knows its own capacity of 20 in every state; only the sum in the store depends
        // on the construction being finished.
        EXPECT_EQ(camp->getCapacity(), 20);
        EXPECT_EQ(store()->getArmyCampsCapacity(), c.expectedCapacity);
        // Reading a record changes the sum silently. The post belongs to finishing a construction
        // or an upgrade, as the next two tests show.
        EXPECT_EQ(posts.count, 0);
    }
}

TEST_F(ZRArmyCampTest, FinishingTheConstructionAddsTheWholeCapacityAndPostsOnce)
{
    // The record's state 1 leaves the store at 0, so the 20 found afterwards come from
    // finishCreation() alone.
    ZRArmyCamp* camp = campFromRecord(makeScene(ZR_MAP_SCENE_STATE_HOME), 1, 1);
    TagCounter posts(ZRArmyCamp::kCapacityChangedTag);
    camp->finishCreation(false);
    EXPECT_EQ(store()->getArmyCampsCapacity(), 20);
    EXPECT_EQ(posts.count, 1);
}

TEST_F(ZRArmyCampTest, AnUpgradeAddsOnlyTheDifferenceToTheNextLevel)
{
    // The camp already counts 20 while it is being upgraded. Level 2 holds 30, so finishing may
    // add only 10; adding the new capacity whole would give 50.
    ZRArmyCamp* camp = campFromRecord(makeScene(ZR_MAP_SCENE_STATE_HOME), 1, 2);
    ASSERT_EQ(store()->getArmyCampsCapacity(), 20);
    TagCounter posts(ZRArmyCamp::kCapacityChangedTag);
    camp->finishUpgrade(false);
    EXPECT_EQ(camp->getLevel(), 2);
    EXPECT_EQ(camp->getCapacity(), 30);
    EXPECT_EQ(store()->getArmyCampsCapacity(), 30);
    EXPECT_EQ(posts.count, 1);
}

TEST_F(ZRArmyCampTest, AVisitedCampCountsForTheVisitedPlayerNotForThePlayer)
{
    campFromRecord(makeScene(ZR_MAP_SCENE_STATE_VISIT), 1, 0);
    EXPECT_EQ(store()->getArmyCampsCapacity(), 0);
    // Both stores are checked, so a camp counted in the wrong one or in both would be noticed.
    EXPECT_EQ(ZRResourcesManager::getOtherInstance()->getArmyCampsCapacity(), 20);
}

TEST_F(ZRArmyCampTest, HousingSpaceIsTheSumOverTheStationedSoldiers)
{
    ZRArmyCamp* camp = makeCamp(1);
    EXPECT_EQ(camp->getCurrHousingSpace(), 0);
    // A camp with no list and one with an empty list must both report 0, so both are tried before
    // anyone moves in.
    camp->setSoldiers(soldiers(0));
    EXPECT_EQ(camp->getCurrHousingSpace(), 0);
    camp->soldierComein(ZRSoldier::create(ZR_ROLE_TYPE(3), 1, 0));
    camp->soldierComein(ZRSoldier::create(ZR_ROLE_TYPE(1), 1, 0));
    // Kind 1 takes one place, so the sum of 5 means the kind 3 soldier takes four: the space is a
    // sum of places and not a number of soldiers.
    EXPECT_EQ(camp->getCurrHousingSpace(), 5);
    EXPECT_EQ(camp->getSoldiers()->count(), 2u);
}

TEST_F(ZRArmyCampTest, TheFirstSoldierOfACampWithoutAListStartsTheWander)
{
    ZRArmyCamp* camp = makeCamp(1);
    eng::Scheduler& scheduler = eng::Director::getInstance()->getScheduler();
    // The new camp has no list yet, so soldierComein() has to create one and schedule station() as
    // well.
    camp->soldierComein(ZRSoldier::create(ZR_ROLE_TYPE(1), 1, 0));
    ASSERT_NE(camp->getSoldiers(), nullptr);
    EXPECT_TRUE(scheduler.isScheduled(eng::selector(&ZRArmyCamp::station), camp));
    camp->clearUp();
    // clearUp() has to take the timer off again, or the scheduler would go on calling station() on
    // a camp that has been cleared.
    EXPECT_FALSE(scheduler.isScheduled(eng::selector(&ZRArmyCamp::station), camp));
}

TEST_F(ZRArmyCampTest, TheFullBadgeShowsOnlyWhileTheArmyFillsTheCampsAtHome)
{
    addFrame("text_uinodebox.png");
    struct Case {
        ZR_MAP_SCENE_STATE scene;
        int buildingState;
        int troops;
        bool badge;
    };
    // The capacity is 25 throughout. An army of exactly 25 or above it shows the badge and 24 does
    // not; a camp in state 1 or 2, or one on a visited map, shows none whatever the number.
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, 0, 25, true},
        {ZR_MAP_SCENE_STATE_HOME, 0, 30, true},
        {ZR_MAP_SCENE_STATE_HOME, 0, 24, false},
        {ZR_MAP_SCENE_STATE_HOME, 2, 25, false},
        {ZR_MAP_SCENE_STATE_HOME, 1, 25, false},
        {ZR_MAP_SCENE_STATE_VISIT, 0, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " state " << c.buildingState << " troops " << c.troops);
        store()->setArmyCampsCapacity(25);
        store()->setCurrTroopCount(c.troops);
        ZRArmyCamp* camp = makeCamp(1);
        camp->setScene(makeScene(c.scene));
        camp->setBuildingState(static_cast<ZRMapBuildingState>(c.buildingState));
        camp->showBuildingState();
        // The badge is found by its tag under the top node, so a null result means it is not
        // shown.
        eng::Node* badge = camp->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            ASSERT_EQ(badge->getChildren().size(), 2u);
            // A second call with nothing changed must take the old badge away before adding the
            // new one, leaving one child.
            camp->showBuildingState();
            EXPECT_EQ(camp->getTopNode()->getChildren().size(), 1u) << "the badge is replaced, not stacked";
        }
    }
}

TEST_F(ZRArmyCampTest, RandomTilesStayInsideTheCampForEverySize)
{
    TopRandom top;
    // Sizes from 1 to 5 cover the single tile and both odd and even sides, where halving and
    // rounding could go wrong.
    for (uint32_t side = 1; side <= 5; ++side) {
        SCOPED_TRACE(side);
        ZRArmyCamp* camp = makeCamp(1);
        camp->setAreaSize(ZRMapAreaSize(side, side));
        camp->setCoordinate(ZRMapCoordinate(8, 12));
        for (int draw = 0; draw < 2000; ++draw) {
            // The argument tells whether tiles on the camp's diagonal are allowed. Both forms must
            // stay inside the area.
            const ZRMapCoordinate any = camp->randomStationTile(true);
            ASSERT_TRUE(insideArea(any, camp->getCoordinate(), camp->getAreaSize())) << any.x << "," << any.y;
            const ZRMapCoordinate offDiagonal = camp->randomStationTile(false);
            ASSERT_TRUE(insideArea(offDiagonal, camp->getCoordinate(), camp->getAreaSize()));
            // A 1 by 1 camp has only its corner tile, which lies on the diagonal, so the rule can
            // hold only from side 2 on.
            if (side > 1) {
                // Subtracting the camp's position (8, 12) gives the offsets inside it. With side
                // 3, the tile (9, 13) has offsets 1 and 1 and would be refused.
                ASSERT_NE(offDiagonal.x - 8, offDiagonal.y - 12) << "soldiers are not placed on the diagonal";
            }
        }
        EXPECT_TRUE(insideArea(camp->fireTile(), camp->getCoordinate(), camp->getAreaSize()));
        // A draw of exactly 1 takes the last cell, never one past it.
        eng::Random::setCurrent(&top);
        // The index has to be capped: scaling a draw of 1 by side 5 gives 5, one past the last
        // offset 4. The expected tile is then (12, 16).
        EXPECT_EQ(camp->randomStationTile(true), ZRMapCoordinate(8 + static_cast<int32_t>(side) - 1,
                                                                 12 + static_cast<int32_t>(side) - 1));
        // Puts the seeded source back, or the next size would draw the same corner 2000 times.
        eng::Random::setCurrent(&random_);
    }
}

TEST_F(ZRArmyCampTest, TheFireOfAFiveByFiveCampBurnsOnItsCentre)
{
    ZRArmyCamp* camp = makeCamp(1);
    camp->setAreaSize(ZRMapAreaSize(5, 5));
    camp->setCoordinate(ZRMapCoordinate(3, 4));
    // Half of 5 rounds down to 2, so the fire stands at 3 + 2 and 4 + 2.
    EXPECT_EQ(camp->fireTile(), ZRMapCoordinate(5, 6));
}

TEST_F(ZRArmyCampTest, WanderPathsBetweenCampTilesStayInsideTheCampAndAvoidTheFire)
{
    for (uint32_t side = 1; side <= 5; ++side) {
        SCOPED_TRACE(side);
        ZRPathFinder finder(20, 20);
        const ZRMapCoordinate first(6, 6);
        const ZRMapAreaSize area(side, side);
        // Half the side, rounded down, gives the fire's offset: 2 for side 4, hence (8, 8).
        const ZRMapCoordinate fire(first.x + static_cast<int32_t>(side / 2), first.y + static_cast<int32_t>(side / 2));
        finder.getTile(fire.x, fire.y)->blocked = true;
        // One number stands for a tile, with a / side as its x offset and a % side as its y
        // offset; for side 3, number 5 is (1, 2). The two loops try every ordered pair, including
        // equal tiles and pairs that start or end on the fire.
        for (uint32_t a = 0; a < side * side; ++a) {
            for (uint32_t b = 0; b < side * side; ++b) {
                const ZRMapCoordinate from(first.x + static_cast<int32_t>(a / side), first.y + static_cast<int32_t>(a % side));
                const ZRMapCoordinate to(first.x + static_cast<int32_t>(b / side), first.y + static_cast<int32_t>(b % side));
                // An empty path is accepted here. The rule is only that a returned path holds no
                // null, no tile outside the camp and no blocked tile.
                for (ZRPathTile* tile : ZRArmyCamp::straightPath(finder, from, to, true)) {
                    ASSERT_NE(tile, nullptr);
                    ASSERT_TRUE(insideArea(ZRMapCoordinate(tile->x, tile->y), first, area));
                    ASSERT_FALSE(tile->blocked);
                }
            }
        }
    }
}

TEST_F(ZRArmyCampTest, StraightPathsKeepTheStartAndLeaveOutTheGoal)
{
    ZRPathFinder finder(20, 20);
    // Turns the tile pointers into coordinates, so whole paths can be compared by value and read
    // in a failure message.
    auto tiles = [&](const ZRMapCoordinate& from, const ZRMapCoordinate& to, bool avoid) {
        std::vector<ZRMapCoordinate> result;
        for (ZRPathTile* tile : ZRArmyCamp::straightPath(finder, from, to, avoid))
            result.emplace_back(tile->x, tile->y);
        return result;
    };
    using Path = std::vector<ZRMapCoordinate>;
    // Start and goal are the same, and the goal is left out of a path, so nothing remains.
    EXPECT_EQ(tiles({5, 5}, {5, 5}, false), Path{});
    EXPECT_EQ(tiles({5, 5}, {6, 5}, true), (Path{{5, 5}}));
    // The walk goes along x to 7 first and then along y. It stops at (7, 4), one tile before the
    // goal (7, 3).
    EXPECT_EQ(tiles({5, 5}, {7, 3}, false), (Path{{5, 5}, {6, 5}, {7, 5}, {7, 4}}));
    // A blocked tile on the first row sends the walk down its column first.
    finder.getTile(6, 5)->blocked = true;
    EXPECT_EQ(tiles({5, 5}, {7, 3}, true), (Path{{5, 5}, {5, 4}, {5, 3}, {6, 3}}));
    // With avoidance off the blocked tile (6, 5) is ignored and the path is the same as before.
    EXPECT_EQ(tiles({5, 5}, {7, 3}, false), (Path{{5, 5}, {6, 5}, {7, 5}, {7, 4}}));
    // A walk towards a tile off the grid ends at its edge.
    EXPECT_EQ(tiles({1, 9}, {-2, 9}, false), (Path{{1, 9}, {0, 9}}));
}

TEST_F(ZRArmyCampTest, AUnitArrivingForTheCampIsFreeAndStationedOnce)
{
    ZRArmyCamp* camp = makeCamp(1);
    camp->setSoldiers(soldiers(1));
    auto* stationed = static_cast<ZRSoldier*>(camp->getSoldiers()->objectAtIndex(0));
    ZRSoldier* newcomer = ZRSoldier::create(ZR_ROLE_TYPE(2), 1, 0);
    // One soldier already belongs to the camp and the other does not. Both are put in the state of
    // a walk under way, not free and reporting to the camp, so that onMoveEnd() has something to
    // clear.
    for (ZRSoldier* soldier : {stationed, newcomer}) {
        soldier->setFree(false);
        soldier->setMoveListener(camp);
        camp->onMoveEnd(soldier);
        EXPECT_TRUE(soldier->getFree());
        EXPECT_EQ(soldier->getMoveListener(), nullptr);
    }
    // The soldier already listed must not be added a second time, so the list grows from one to
    // two and keeps its order.
    ASSERT_EQ(camp->getSoldiers()->count(), 2u);
    EXPECT_EQ(camp->getSoldiers()->objectAtIndex(0), stationed);
    EXPECT_EQ(camp->getSoldiers()->objectAtIndex(1), newcomer);
}

TEST_F(ZRArmyCampTest, WithoutAPathFinderSoldiersArePlacedOnTheCampAndStayPut)
{
    ZRMapScene* scene = makeScene(ZR_MAP_SCENE_STATE_HOME);
    // The scene runs without a ZRHomeActivity, so the camp has no path finder to ask.
    eng::Director::getInstance()->runWithScene(scene);
    ZRArmyCamp* camp = makeCamp(1);
    camp->setCoordinate(ZRMapCoordinate(10, 10));
    scene->addMapObject(camp);
    camp->setSoldiers(soldiers(6));
    camp->reload(ZR_MAP_SCENE_STATE_HOME);
    ASSERT_TRUE(camp->isPlaced());
    // The camp has one station cell for each of its tiles. The braces widen the side to size_t
    // before the multiplication.
    EXPECT_EQ(camp->getStationCells().size(), std::size_t{camp->getAreaSize().w} * camp->getAreaSize().h);
    std::vector<ZRMapCoordinate> placed;
    for (eng::Object* object : *camp->getSoldiers()) {
        auto* soldier = static_cast<ZRSoldier*>(object);
        EXPECT_EQ(soldier->getScene(), scene);
        EXPECT_TRUE(insideArea(soldier->getCoordinate(), camp->getCoordinate(), camp->getAreaSize()));
        placed.push_back(soldier->getCoordinate());
    }
    // Gives the wander time to try. The positions noted before must still hold, and no soldier may
    // be left marked as busy.
    stepSeconds(6.0f);
    for (std::size_t index = 0; index < placed.size(); ++index) {
        auto* soldier = static_cast<ZRSoldier*>(camp->getSoldiers()->objectAtIndex(index));
        EXPECT_EQ(soldier->getCoordinate(), placed[index]);
        EXPECT_TRUE(soldier->getFree());
    }
    // Moving the camp leaves no soldier waiting for a walk that never starts.
    camp->onMove();
    for (eng::Object* object : *camp->getSoldiers()) {
        EXPECT_TRUE(static_cast<ZRSoldier*>(object)->getFree());
        EXPECT_EQ(static_cast<ZRSoldier*>(object)->getMoveListener(), nullptr);
    }
    scene->removeMapObject(camp);
}

TEST_F(ZRArmyCampTest, SoldiersWanderInsideTheCampWhileTheHomeControllerLives)
{
    ZRHomeActivity* activity = openEmptyHome();
    ZRMapScene* scene = activity->getMapScene();
    ZRPathFinder* finder = activity->getPathFinder();
    ZRArmyCamp* camp = makeCamp(1);
    camp->setCoordinate(ZRMapCoordinate(10, 10));
    scene->addMapObject(camp);
    // Blocks a tile near the camp's corner by hand. The check further down wants the fire's tile
    // to be the only blocked one, so placing the camp has to free this tile unless the fire burns
    // on it.
    finder->getTile(11, 11)->blocked = true;
    camp->setSoldiers(soldiers(7));
    camp->reload(ZR_MAP_SCENE_STATE_HOME);
    // The first wander step draws a third of the seven soldiers, rounded down.
    int walking = 0;
    for (eng::Object* object : *camp->getSoldiers())
        walking += static_cast<ZRSoldier*>(object)->isMoving() ? 1 : 0;
    // Seven divided by three is two in whole numbers. It is an upper limit, since a soldier that
    // was drawn may find no way to go.
    EXPECT_LE(walking, 2);

    const ZRMapCoordinate fire = camp->fireTile();
    for (const ZRMapCoordinate& cell : camp->getStationCells()) {
        // Station cells are offsets from the camp's first tile, so its position is added to reach
        // the map tile.
        const ZRMapCoordinate tile(10 + cell.x, 10 + cell.y);
        EXPECT_EQ(finder->getTile(tile.x, tile.y)->blocked, tile == fire) << tile.x << "," << tile.y;
    }
    EXPECT_FALSE(camp->findPath({10, 10}, {13, 12}, true).empty());
    // A camp of another map never walks over this controller's tiles.
    ZRArmyCamp* stranger = makeCamp(1);
    // This camp stands on a second scene while the home controller belongs to the first, so its
    // search has to come back empty.
    stranger->setScene(makeScene(ZR_MAP_SCENE_STATE_HOME));
    EXPECT_TRUE(stranger->findPath({10, 10}, {13, 12}, true).empty());
    bool walked = false;
    // Ten seconds in a hundred frames, with the position checked after each one, so a soldier
    // leaving the camp for a moment in mid-walk is caught too.
    for (int step = 0; step < 100; ++step) {
        eng::Director::getInstance()->stepFrame(0.1f);
        for (eng::Object* object : *camp->getSoldiers()) {
            auto* soldier = static_cast<ZRSoldier*>(object);
            // Stays true once any soldier has moved. Without it the test would also pass if nobody
            // ever walked.
            walked = walked || soldier->isMoving();
            ASSERT_TRUE(insideArea(soldier->getCoordinate(), camp->getCoordinate(), camp->getAreaSize()));
        }
    }
    EXPECT_TRUE(walked);

    // Releasing the controller takes the path finder with it, while the camp and its scene live
    // on.
    activity->release();
    ASSERT_EQ(ZRHomeActivity::sharedActvity(), nullptr);
    EXPECT_TRUE(camp->findPath({10, 10}, {13, 12}, true).empty());
    // A wander step may still come due after the controller is gone; called directly here, it has
    // to cope without a path finder.
    camp->station();
    scene->removeMapObject(camp);
}

// The soldiers outlive their camp in the player's army; one walking to a camp that is gone
// must have no listener left to call.
TEST_F(ZRArmyCampTest, ADestroyedCampLeavesNoSoldierReportingToIt)
{
    ZRHomeActivity* activity = openEmptyHome();
    ZRMapScene* scene = activity->getMapScene();
    ZRArmyCamp* camp = makeCamp(1);
    camp->setCoordinate(ZRMapCoordinate(10, 10));
    scene->addMapObject(camp);
    // The test holds its own reference to the list, so the soldiers can be examined after the camp
    // has given up its own.
    const eng::RetainPtr<eng::Array> army(soldiers(3));
    camp->setSoldiers(army.get());
    camp->reload(ZR_MAP_SCENE_STATE_HOME);
    // Dragged far away: every soldier has a walk ahead and waits to report its arrival.
    camp->setCoordinate(ZRMapCoordinate(25, 25));
    // onMove() sends the soldiers after the camp's new position and makes the camp their listener,
    // which the loop below confirms before the camp goes.
    camp->onMove();
    for (eng::Object* object : *army)
        ASSERT_EQ(static_cast<ZRSoldier*>(object)->getMoveListener(), camp);

    scene->removeMapObject(camp);
    // Taking the camp off the map need not destroy it while the pool still holds a reference;
    // draining the pool lets go of that one.
    eng::AutoreleasePool::current().drain();
    for (eng::Object* object : *army)
        EXPECT_EQ(static_cast<ZRSoldier*>(object)->getMoveListener(), nullptr);
    activity->release();
}

TEST_F(ZRArmyCampTest, BattlesAndReplaysPlaceNoSoldiers)
{
    const ZR_MAP_SCENE_STATE states[] = {ZR_MAP_SCENE_STATE_RAID, ZR_MAP_SCENE_STATE_REPLAY,
                                         ZR_MAP_SCENE_STATE_CAMPAIGN, ZR_MAP_SCENE_STATE_CLAN_WAR};
    for (ZR_MAP_SCENE_STATE state : states) {
        SCOPED_TRACE(state);
        ZRMapScene* scene = makeScene(state);
        ZRArmyCamp* camp = makeCamp(1);
        camp->setCoordinate(ZRMapCoordinate(10, 10));
        scene->addMapObject(camp);
        camp->setSoldiers(soldiers(2));
        // The camp has soldiers and stands on the map, yet reload() must leave them without a
        // scene in each of these four states.
        camp->reload(state);
        EXPECT_FALSE(camp->isPlaced());
        EXPECT_EQ(static_cast<ZRSoldier*>(camp->getSoldiers()->objectAtIndex(0))->getScene(), nullptr);
        scene->removeMapObject(camp);
    }
}

TEST_F(ZRArmyCampTest, TheArmyTableListsThePlayersKindsInOrder)
{
    eng::Dictionary* army = eng::Dictionary::create();
    auto entry = [](int kind, int level, int count) {
        eng::Dictionary* value = eng::Dictionary::create();
        value->setObject(eng::Integer::create(count), "cnt");
        value->setObject(eng::Integer::create(level), "level");
        value->setObject(eng::Integer::create(kind), "type");
        value->setObject(eng::Array::create(), "troops");
        return value;
    };
    // The entries go in as 4, 1, 11 so that insertion order cannot pass for the right one. The
    // table must show kind 1 first, then 4, and leave out 11.
    army->setObject(entry(4, 2, 7), "4");
    army->setObject(entry(1, 3, 12), "1");
    army->setObject(entry(11, 1, 1), "11");
    store()->setArmy(army);
    ZRArmyCamp* camp = makeCamp(1);
    // The camp itself is the table's data source: it answers how many cells there are and builds
    // each one.
    eng::TableView* table = eng::TableView::create(camp, eng::Size(400, 134));
    EXPECT_EQ(camp->numberOfCellsInTableView(table), 2u);
    auto* first = dynamic_cast<ZRArmyCampTableCell*>(camp->tableCellAtIndex(table, 0));
    auto* second = dynamic_cast<ZRArmyCampTableCell*>(camp->tableCellAtIndex(table, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->getCountLabel(), nullptr);
    EXPECT_EQ(first->getCountLabel()->getString(), "x12");
    EXPECT_EQ(second->getCountLabel()->getString(), "x7");
    // With two listed kinds the valid indexes are 0 and 1; an index past the end gives null.
    EXPECT_EQ(camp->tableCellAtIndex(table, 2), nullptr);
}

TEST_F(ZRArmyCampTest, TheInformationPanelTitlesTheCampAndListsTheArmy)
{
    for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist", "building1.plist"})
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
    eng::Dictionary* army = eng::Dictionary::create();
    // Two kinds are enough to tell a filled table from an empty one, and the third index shows
    // where it ends.
    for (int kind : {2, 5}) {
        eng::Dictionary* value = eng::Dictionary::create();
        value->setObject(eng::Integer::create(3), "cnt");
        value->setObject(eng::Integer::create(1), "level");
        value->setObject(eng::Integer::create(kind), "type");
        army->setObject(value, std::to_string(kind));
    }
    store()->setArmy(army);
    ZRArmyCamp* camp = makeCamp(2);
    ZRMediumBasePanel* panel = camp->onCreateInfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTitleLabel()->getString(), "军营 2 级");
    eng::TableView* table = nullptr;
    // Keeps the first table view found among the panel's children; later children do not replace
    // it.
    for (eng::Node* child : panel->getContentLayer()->getChildren())
        table = table ? table : dynamic_cast<eng::TableView*>(child);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getDirection(), eng::ScrollViewDirection::Horizontal);
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(table->cellAtIndex(2), nullptr);
    ASSERT_NE(camp->getBodyNode()->getChildByTag(ZRArmyCamp::kCampFireTag), nullptr);
    // A running action shows that the camp fire on the body is animated, not a still picture.
    EXPECT_GT(camp->getBodyNode()->getChildByTag(ZRArmyCamp::kCampFireTag)->numberOfRunningActions(), 0u);
}

TEST_F(ZRArmyCampTest, ResearchedAttackGivesTheStationedSoldiersTheirNewShadow)
{
    addFrame("role_shadow_3.png");
    ZRArmyCamp* camp = makeCamp(1);
    camp->setSoldiers(soldiers(2));
    camp->reload(ZR_MAP_SCENE_STATE_VISIT);
    // The technologies are in MAIN_TECHNOLOGY order, so the fourth entry is the attack line. Its
    // level 9 is what calls for the shadow "role_shadow_3.png".
    json_t* technologies = parse(R"([{"level":1},{"level":1},{"level":1},{"level":9}])");
    store()->setMainTech(technologies);
    json_decref(technologies);
    // Posted by hand once the store holds the new level, because the camp works out the shadows
    // from the store when it hears this tag.
    eng::NotificationCenter::getInstance().postNotification("NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED");
    eng::SpriteFrame* expected = eng::SpriteFrameCache::getInstance().spriteFrameByName("role_shadow_3.png");
    for (eng::Object* object : *camp->getSoldiers()) {
        auto* shadow = dynamic_cast<eng::Sprite*>(static_cast<ZRSoldier*>(object)->getShadowNode());
        ASSERT_NE(shadow, nullptr);
        // Frames are compared by pointer, so the shadow has to show the very frame held in the
        // cache under that name.
        EXPECT_EQ(shadow->displayFrame(), expected);
    }
    // Stops the camp's timer before the fixture closes the stage.
    camp->clearUp();
}

}  // namespace
