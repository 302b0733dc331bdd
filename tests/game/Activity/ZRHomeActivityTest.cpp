/*
 * Tests the home map's controller from two sides: what it builds on the scene and in the path
 * finder, and what it exchanges with the server. A test usually calls makeHome with a JSON list of
 * buildings, picks a building by tile with buildingAt, and then moves it or calls a request method
 * on home_. Outgoing requests are captured, so a test compares route and body text, or hands a
 * reply to answer and looks at the building, the store or the toasts afterwards. Loops that need a
 * new home for each case release home_ and set it to null before the next makeHome.
 */
#include "tests/support/HomeBaseFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "Building/ZRMagicTower.h"
#include "Building/ZRObstacle.h"
#include "Building/ZRWall.h"
#include "Role/ZRPathFinder.h"
#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"

namespace {

// A hall, a 3-by-3 cannon on tiles 10-12 and two walls next to each other.
constexpr const char* kBase = R"([{"id": 1, "kind": 100, "level": 1, "x": 20, "y": 20},
    {"id": 3, "kind": 401, "level": 1, "x": 10, "y": 10},
    {"id": 8, "kind": 400, "level": 1, "x": 30, "y": 5},
    {"id": 9, "kind": 400, "level": 1, "x": 31, "y": 5}])";

// Adds path helpers to the shared fixture. They read the path finder of the current home_, so
// makeHome has to come before stepCost.
class ZRHomeActivityTest : public HomeBaseFixture {
protected:
    static bool contains(const std::vector<ZRPathTile*>& path, int x, int y)
    {
        for (const ZRPathTile* tile : path) {
            if (tile->x == x && tile->y == y)
                return true;
        }
        return false;
    }

    // The price a home walker pays for the step from one tile into a neighbour; -1 when the
    // finder offers no such step.
    int stepCost(int fromX, int fromY, int toX, int toY) const
    {
        const ZRPathFinder* finder = home_->getPathFinder();
        // stepsFrom fills this caller-owned array and returns how many entries are valid; the
        // entries after that count are uninitialised and must not be read.
        ZRPathStep steps[ZRPathFinder::MaxSteps];
        const std::size_t count = finder->stepsFrom(*finder->getTile(fromX, fromY), home_->stepRuleOf(-1), steps);
        for (std::size_t step = 0; step < count; ++step) {
            // Tiles are compared by address, which works because the finder hands out pointers to
            // its own tiles.
            if (steps[step].tile == finder->getTile(toX, toY))
                return steps[step].cost;
        }
        return -1;
    }
};

TEST_F(ZRHomeActivityTest, TheSharedControllerIsTheLatestOneStillAlive)
{
    // No controller may be left over from an earlier test, or the checks below would start from
    // the wrong state.
    EXPECT_EQ(ZRHomeActivity::sharedActvity(), nullptr);
    json_t* reply = parse(R"({"code": 200, "buildings": []})");
    auto* first = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(ZRHomeActivity::sharedActvity(), first);
    auto* second = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(ZRHomeActivity::sharedActvity(), second);
    // Destroying the older controller must not clear the shared pointer, which by now belongs to
    // the newer one.
    first->release();
    EXPECT_EQ(ZRHomeActivity::sharedActvity(), second);
    // A destroyed controller is never handed out.
    second->release();
    EXPECT_EQ(ZRHomeActivity::sharedActvity(), nullptr);
    json_decref(reply);
}

TEST_F(ZRHomeActivityTest, TheReplysBuildingsStandOnTheHomeScene)
{
    makeHome(kBase);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->getSceneState(), ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(scene()->getController(), home_);
    // The cannon's coordinate (10, 10) is the low corner of its area, so its centre is tile (11,
    // 11).
    ASSERT_NE(buildingAt(11, 11), nullptr);
    EXPECT_EQ(buildingAt(11, 11)->getTypeCode(), ZR_BUILDING_CANNON);
    EXPECT_EQ(store().getHallLevel(), 1);
}

TEST_F(ZRHomeActivityTest, PathsWalkAroundABuildingsInsideAndAroundWalls)
{
    makeHome(kBase);
    ZRPathFinder* finder = home_->getPathFinder();
    ASSERT_NE(finder, nullptr);
    // Only the centre of a 3-by-3 area is blocked; its border is walkable.
    EXPECT_TRUE(finder->getTile(11, 11)->blocked);
    EXPECT_FALSE(finder->getTile(10, 11)->blocked);
    // A wall does not block its tile. It only makes the tile expensive, which the step costs below
    // show.
    EXPECT_FALSE(finder->getTile(30, 5)->blocked);

    // The straight line from (11, 9) to (11, 13) runs through the blocked centre, so the path has
    // to sidestep it. The goal is the last tile of the list.
    const std::vector<ZRPathTile*> acrossCannon = home_->findPath(11, 9, 11, 13);
    ASSERT_FALSE(acrossCannon.empty());
    EXPECT_FALSE(contains(acrossCannon, 11, 11));
    EXPECT_EQ(acrossCannon.back()->x, 11);
    EXPECT_EQ(acrossCannon.back()->y, 13);

    // Stepping onto a wall costs 60 straight ahead, so a walker goes round it.
    EXPECT_EQ(stepCost(29, 5, 30, 5), 60);
    // The wall adds 50 to either kind of step: 10 + 50 = 60 straight and 14 + 50 = 64 diagonally.
    EXPECT_EQ(stepCost(29, 4, 30, 5), 64);
    EXPECT_EQ(stepCost(29, 4, 29, 3), 10);
    // Crossing both walls would cost 60 + 60 + 10 = 130. Going round by (30, 4) and (31, 4) costs
    // 14 + 10 + 14 = 38, so the cheaper path leaves out both wall tiles.
    const std::vector<ZRPathTile*> pastWall = home_->findPath(29, 5, 32, 5);
    ASSERT_FALSE(pastWall.empty());
    EXPECT_FALSE(contains(pastWall, 30, 5));
    EXPECT_FALSE(contains(pastWall, 31, 5));

    // A goal that can't be reached gives an empty path, not a path to the nearest tile. Here the
    // goal is the cannon's blocked centre.
    EXPECT_TRUE(home_->findPath(9, 9, 11, 11).empty());
    EXPECT_TRUE(home_->findPath(9, 9, 44, 0).empty());
}

TEST_F(ZRHomeActivityTest, MovingABuildingBesideACampFreesItsOldTilesAndLeavesTheCampOpen)
{
    // A 3-by-3 camp on tiles 10-12 and a 3-by-3 cannon beside it on tiles 13-15.
    makeHome(R"([{"id": 4, "kind": 501, "level": 1, "x": 10, "y": 10},
                 {"id": 3, "kind": 401, "level": 1, "x": 13, "y": 10}])");
    // Entering the map stands the camp up, which opens its whole area.
    eng::Director::getInstance()->runWithScene(scene());
    // The finder pointer is fetched once and used on both sides of the move, so the move has to
    // update this finder in place.
    ZRPathFinder* finder = home_->getPathFinder();
    ZRMapBuilding* cannon = buildingAt(14, 11);
    ASSERT_NE(cannon, nullptr);
    ASSERT_EQ(cannon->getTypeCode(), ZR_BUILDING_CANNON);
    // Confirms the starting state; without it the check that the tile is free after the move could
    // pass for no reason.
    ASSERT_TRUE(finder->getTile(14, 11)->blocked);

    scene()->moveMapObjectToCoordinate(cannon, ZRMapCoordinate(20, 30), nullptr, false);
    // The move names the low corner, (20, 30), so the centre lands on (21, 31).
    ASSERT_EQ(buildingAt(21, 31), cannon);
    // Clearing the cannon's old area must not reach into the camp next door, whose nine tiles stay
    // walkable, the centre included.
    for (int x = 10; x <= 12; ++x) {
        for (int y = 10; y <= 12; ++y)
            EXPECT_FALSE(finder->getTile(x, y)->blocked) << "camp tile " << x << "," << y;
    }
    EXPECT_FALSE(finder->getTile(14, 11)->blocked);
    // Type 0 marks a tile with no object on it. Unblocking the tile is not enough; its record of
    // the cannon has to go too.
    EXPECT_EQ(finder->getTile(14, 11)->objectType, 0u);
    EXPECT_TRUE(finder->getTile(21, 31)->blocked);
    EXPECT_FALSE(finder->getTile(20, 31)->blocked);
    // Straight through the camp and the cannon's old place: one tile a step.
    const std::vector<ZRPathTile*> across = home_->findPath(9, 11, 16, 11);
    // From x = 9 to x = 16 there are seven steps, and the path holds seven tiles: it leaves out
    // the start and includes the goal. A detour round a tile that stayed blocked would fail the
    // checks below.
    EXPECT_EQ(across.size(), 7u);
    EXPECT_TRUE(contains(across, 11, 11));
    EXPECT_TRUE(contains(across, 14, 11));
}

TEST_F(ZRHomeActivityTest, AMovedWallTakesItsExtraCostAlong)
{
    makeHome(kBase);
    ZRPathFinder* finder = home_->getPathFinder();
    ZRMapBuilding* wall = buildingAt(31, 5);
    ASSERT_NE(wall, nullptr);
    scene()->moveMapObjectToCoordinate(wall, ZRMapCoordinate(33, 8), nullptr, false);
    ASSERT_EQ(buildingAt(33, 8), wall);
    // The old tile must lose both the cost and the object type, or walkers would go on avoiding a
    // wall that is no longer there.
    EXPECT_EQ(finder->getTile(31, 5)->extraCost, 0);
    EXPECT_EQ(finder->getTile(31, 5)->objectType, 0u);
    EXPECT_EQ(finder->getTile(33, 8)->extraCost, ZRHomeActivity::kWallPassCost);
    // The wall that stayed behind keeps its cost, so the move clears the moved wall's own tile and
    // not its neighbour's.
    EXPECT_EQ(finder->getTile(30, 5)->extraCost, ZRHomeActivity::kWallPassCost);
}

TEST_F(ZRHomeActivityTest, BuildingRequestsCarryTheirRoutesAndFields)
{
    makeHome(kBase);
    ZRMapBuilding* cannon = buildingAt(11, 11);
    auto* wall = dynamic_cast<ZRWall*>(buildingAt(30, 5));
    ASSERT_NE(wall, nullptr);
    // send issues one request; route and body are what the server should receive for it. The body
    // is compared as text, so the order of the keys counts as well as their values.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* route;
        const char* body;
    };
    // For walls, upgradeBuilding picks the route from the count stored on the wall: 1 sends the
    // ordinary upgrade with bid and fammer, 3 sends wallUpgrade with bid and cnt and no fammer. A
    // new building has no id to send yet, so build sends its kind and low corner instead of a bid.
    const Case cases[] = {
        {"upgrade", [&] { home_->upgradeBuilding(cannon, 50, {}); }, "building.buildHandler.upgrade", R"({"bid":3,"fammer":50})"},
        {"upgrade of one wall",
         [&] {
             // The count stays on the wall between cases, so each wall case sets its own.
             wall->setOneKeyUpateCount(1);
             home_->upgradeBuilding(wall, 50, {});
         },
         "building.buildHandler.upgrade", R"({"bid":8,"fammer":50})"},
        {"upgrade of three walls",
         [&] {
             wall->setOneKeyUpateCount(3);
             home_->upgradeBuilding(wall, 50, {});
         },
         "building.buildHandler.wallUpgrade", R"({"bid":8,"cnt":3})"},
        {"conversion", [&] { home_->convertBuilding(cannon, 0, ZR_BUILDING_BLIZZARD_TOWER, {}); },
         "building.buildHandler.change", R"({"bid":3,"fammer":0,"target":410})"},
        {"removal", [&] { home_->removeObstocal(cannon, 51, {}); }, "building.buildHandler.remove", R"({"bid":3,"fammer":51})"},
        {"cancel", [&] { home_->cancelUpgrade(cannon); }, "building.buildHandler.cancle", R"({"bid":3})"},
        {"build", [&] { home_->createNewBuilding(cannon, 50, {}); }, "building.buildHandler.build",
         R"({"fammer":50,"kind":401,"x":10,"y":10})"},
        {"quick finish", [&] { home_->buildingQuickFinish(cannon); }, "building.buildHandler.finishByGem", R"({"bid":3})"},
        {"move", [&] { home_->moveBuilding(cannon, ZRMapCoordinate(15, 16)); }, "building.buildHandler.move",
         R"({"bid":3,"x":15,"y":16})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const std::vector<std::string> routes = takeRoutes();
        // The home is shared by the cases, so this also proves that a call sends exactly one
        // request and that the routes taken earlier are gone from the list.
        ASSERT_EQ(routes, std::vector<std::string>{c.route});
        EXPECT_EQ(bodyText(sent_.back()), c.body);
    }
}

TEST_F(ZRHomeActivityTest, ALineOfWallsGoesAsOneBatchOnlyWhenSent)
{
    makeHome(kBase);
    eng::Array* walls = eng::Array::create();
    // Wall 9 goes in before wall 8 on purpose: the batch must keep the order of the array and not
    // sort by id or position.
    walls->addObject(buildingAt(31, 5));
    walls->addObject(buildingAt(30, 5));
    home_->moveLineWall(walls, false);
    // With false the call is local and nothing reaches the server, so a line can be shifted
    // repeatedly before one final call sends it.
    EXPECT_TRUE(takeRoutes().empty());
    home_->moveLineWall(walls, true);
    Sent* batch = lastSent("building.buildHandler.batchMove");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(bodyText(*batch), R"({"to":[{"bid":9,"x":31,"y":5},{"bid":8,"x":30,"y":5}]})");
}

TEST_F(ZRHomeActivityTest, AnUpgradeReplyOf200FinishesTheOtherWallsOfTheLineAndEveryReplyAppliesThePlayer)
{
    // count is the number of walls upgraded at once and selects the route; expectedOtherLevel is
    // the level of wall 9, which the reply lists in bids beside wall 8.
    struct Case {
        int code;
        int count;
        const char* route;
        int expectedOtherLevel;
    };
    const Case cases[] = {
        {200, 1, "building.buildHandler.upgrade", 2},
        {500, 1, "building.buildHandler.upgrade", 1},
        {200, 2, "building.buildHandler.wallUpgrade", 2},
        {500, 2, "building.buildHandler.wallUpgrade", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.route << " answered " << c.code);
        makeHome(kBase);
        // Raises the gold limit well above the 777 the reply brings.
        store().setMaxGoldStorage(100000);
        auto* upgraded = dynamic_cast<ZRWall*>(buildingAt(30, 5));
        ASSERT_NE(upgraded, nullptr);
        ZRMapBuilding* other = buildingAt(31, 5);
        upgraded->setOneKeyUpateCount(c.count);
        home_->upgradeBuilding(upgraded, 0, {});
        Sent* sent = lastSent(c.route);
        ASSERT_NE(sent, nullptr);
        answer(*sent, R"({"code": )" + std::to_string(c.code) + R"(, "bids": [8, 9], "player": {"gold": 777}})");
        // The wall the request was made for keeps its level in each case, so this reply handler
        // finishes the other listed walls and leaves that one alone.
        EXPECT_EQ(upgraded->getLevel(), 1);
        EXPECT_EQ(other->getLevel(), c.expectedOtherLevel);
        // A refusal's player record is the server's word on the figures as well.
        EXPECT_EQ(store().getCurrentGold(), 777u);
        home_->release();
        home_ = nullptr;
        // Puts the gold back to 0, so the next case can't pass on the 777 left by this one.
        store().setCurrentGold(0);
    }
}

TEST_F(ZRHomeActivityTest, ABuildReplyOf200NamesTheBuildingAndARefusalTakesItOffTheMap)
{
    struct Case {
        int code;
        int expectedId;
        bool onMap;
    };
    const Case cases[] = {{200, 41, true}, {403, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        makeHome(kBase);
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_CANNON, 1);
        ASSERT_NE(building, nullptr);
        building->setCoordinate(ZRMapCoordinate(25, 10));
        scene()->addMapObject(building);
        // The scene keeps the building from here on, so the creating reference is given up and the
        // local pointer is only borrowed.
        building->release();
        home_->createNewBuilding(building, 0, {});
        Sent* sent = lastSent("building.buildHandler.build");
        ASSERT_NE(sent, nullptr);
        // Both replies carry id 41. On 403 the id must be ignored, which is why the expected id
        // stays 0.
        answer(*sent, R"({"code": )" + std::to_string(c.code) + R"(, "build": {"id": 41}})");
        EXPECT_EQ(building->getId(), c.expectedId);
        // The left side is true exactly when the building stands on its centre tile, (26, 11) for
        // the low corner (25, 10), and it is compared with the expected flag.
        EXPECT_EQ(buildingAt(26, 11) == building, c.onMap);
        home_->release();
        home_ = nullptr;
    }
}

TEST_F(ZRHomeActivityTest, AReplyForABuildingThatLeftTheMapReachesAnObjectStillAlive)
{
    makeHome(kBase);
    ZRMapBuilding* wall = buildingAt(30, 5);
    home_->upgradeBuilding(wall, 0, {});
    Sent* sent = lastSent("building.buildHandler.upgrade");
    ASSERT_NE(sent, nullptr);
    // Taking the wall off the scene and draining the pool drops those holds on it before the reply
    // comes. The pending request has to keep the wall alive by itself, or the reply handler would
    // work on a destroyed object.
    scene()->removeMapObject(wall);
    eng::AutoreleasePool::current().drain();
    answer(*sent, R"({"code": 200, "bids": [8]})");
    EXPECT_EQ(buildingAt(30, 5), nullptr);
}

TEST_F(ZRHomeActivityTest, ABuildReplyGivesAMagicTowerItsGemFlag)
{
    struct Case {
        const char* build;
        bool gem;
    };
    const Case cases[] = {{R"({"id": 41, "isGem": 1})", true}, {R"({"id": 41, "isGem": 0})", false}, {R"({"id": 41})", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        makeHome(kBase);
        ZRMagicTower* tower = ZRMagicTower::createMagicTower(ZR_BUILDING_LIGHTNING_TOWER);
        // Starts from the opposite of the expected flag, so a handler that writes nothing fails. A
        // reply without isGem has to clear the flag as well.
        tower->setGemFlag(!c.gem);
        tower->setCoordinate(ZRMapCoordinate(25, 10));
        scene()->addMapObject(tower);
        home_->createNewBuilding(tower, 0, {});
        Sent* sent = lastSent("building.buildHandler.build");
        ASSERT_NE(sent, nullptr);
        answer(*sent, std::string(R"({"code": 200, "build": )") + c.build + "}");
        EXPECT_EQ(tower->getGemFlag(), c.gem);
        home_->release();
        home_ = nullptr;
    }
}

// The local target is the fire tower, while the reply names 410, the blizzard tower. The expected
// kind in the first case therefore shows that the server's target wins over the requested one.
TEST_F(ZRHomeActivityTest, AChangeReplyOf200SetsTheTargetKindOfATowerStillConverting)
{
    struct Case {
        const char* name;
        int code;
        ZRMapBuildingState state;
        int expected;
        ZRMapBuildingState expectedState;
    };
    const Case cases[] = {
        {"converting", 200, ZR_MAP_BUILDING_STATE_CONVERTING, ZR_BUILDING_BLIZZARD_TOWER, ZR_MAP_BUILDING_STATE_CONVERTING},
        // A refused conversion stops, and no kind stays pending for the next upgrade.
        {"refused", 403, ZR_MAP_BUILDING_STATE_CONVERTING, ZR_MAP_OBJECT_BUILDING, ZR_MAP_BUILDING_STATE_IDLE},
        // The conversion already ended: no kind may stay pending either.
        {"already converted", 200, ZR_MAP_BUILDING_STATE_IDLE, ZR_MAP_OBJECT_BUILDING, ZR_MAP_BUILDING_STATE_IDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeHome(kBase);
        ZRMagicTower* tower = ZRMagicTower::createMagicTower(ZR_BUILDING_LIGHTNING_TOWER);
        tower->setId(21);
        tower->setCoordinate(ZRMapCoordinate(25, 10));
        scene()->addMapObject(tower);
        // ZR_MAP_OBJECT_BUILDING serves here as the value for no pending kind. The idle case
        // starts with it, and it must still be there after a 200 reply that names a target.
        tower->setToType(c.state == ZR_MAP_BUILDING_STATE_IDLE ? static_cast<int>(ZR_MAP_OBJECT_BUILDING) : ZR_BUILDING_FIRE_TOWER);
        tower->setBuildingState(c.state);
        home_->convertBuilding(tower, 0, ZR_BUILDING_FIRE_TOWER, {});
        Sent* sent = lastSent("building.buildHandler.change");
        ASSERT_NE(sent, nullptr);
        answer(*sent, R"({"code": )" + std::to_string(c.code) + R"(, "build": {"id": 21, "target": 410}})");
        EXPECT_EQ(tower->getToType(), c.expected);
        EXPECT_EQ(tower->getBuildingState(), c.expectedState);
        home_->release();
        home_ = nullptr;
    }
}

TEST_F(ZRHomeActivityTest, ARemovalReplyOf200GivesTheObstacleTheGemsItGrants)
{
    struct Case {
        const char* reply;
        int expectedGems;
    };
    // The obstacle starts with a reward of 1, so a result of 1 means the reply changed nothing:
    // either it was refused, in spite of its gem value, or it carried no gem value.
    const Case cases[] = {
        {R"({"code": 200, "gem": 6})", 6},
        {R"({"code": 403, "gem": 6})", 1},
        {R"({"code": 200})", 1},
    };
    makeHome(kBase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The obstacle is never placed on the map; this pointer keeps it alive until its reward
        // has been read.
        const eng::RetainPtr<ZRObstacle> obstacle(ZRObstacle::createObstacle());
        obstacle->setId(30);
        obstacle->setGemReward(1);
        home_->removeObstocal(obstacle.get(), 0, {});
        Sent* sent = lastSent("building.buildHandler.remove");
        ASSERT_NE(sent, nullptr);
        answer(*sent, c.reply);
        EXPECT_EQ(obstacle->getGemReward(), c.expectedGems);
    }
}

TEST_F(ZRHomeActivityTest, AQuickFinishOrCancelReplyAppliesThePlayerAndARefusalSaysSo)
{
    struct Case {
        const char* name;
        std::function<void(ZRMapBuilding*)> send;
        const char* route;
        int code;
        std::vector<std::string> toasts;
    };
    // The lambdas capture this and read home_ when they are called, so the table can be built
    // before makeHome. cancelUpgrade and cancelCreate share one route.
    const Case cases[] = {
        {"quick finish", [this](ZRMapBuilding* b) { home_->buildingQuickFinish(b); }, "building.buildHandler.finishByGem", 200, {}},
        {"refused quick finish", [this](ZRMapBuilding* b) { home_->buildingQuickFinish(b); },
         "building.buildHandler.finishByGem", 501, {"加速失败！"}},
        {"cancel", [this](ZRMapBuilding* b) { home_->cancelUpgrade(b); }, "building.buildHandler.cancle", 200, {}},
        {"refused cancel", [this](ZRMapBuilding* b) { home_->cancelCreate(b); }, "building.buildHandler.cancle", 506,
         {"取消失败！"}},
    };
    makeHome(kBase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes back to 5 in each round, so a value of 40 must come from this reply. Refused
        // replies update the gems too.
        store().setCurrentDiamond(5);
        clearToasts();
        c.send(buildingAt(11, 11));
        Sent* sent = lastSent(c.route);
        ASSERT_NE(sent, nullptr);
        answer(*sent, R"({"code": )" + std::to_string(c.code) + R"(, "player": {"gem": 40}})");
        EXPECT_EQ(store().getCurrentDiamond(), 40u);
        EXPECT_EQ(toasts(), c.toasts);
    }
}

}  // namespace
