/*
 * Runs small battles on bases built from short lists of records and checks what the battle
 * controller decides, whom it hurts and what it reports. A fixture test opens a battle, finds
 * buildings by their place in the list, adds troops, then calls the controller's own methods
 * directly or steps frames, so nothing has to be waited for in real time. Placing a troop makes it
 * decide at once and queues a request, so tests on reports empty the queue first. Troops created
 * outside the battle serve as probes: they can be asked about without joining the list of troops
 * or the attack counts. The battle must be cleaned up and released before the stage closes.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Activity/ZRBattleAction.h"
#include "Building/ZRBaseTrap.h"
#include "Building/ZRDefenseBuilding.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRScrollLayer.h"
#include "Role/ZRPathTile.h"
#include "engine/scene/ColorNode.h"
#include "tests/support/BattleHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QueuedRequests.h"

namespace {

using namespace battle_harness;

// Server kinds of the buildings these battles stand on.
constexpr int kHall = 100;
constexpr int kWall = 400;
constexpr int kGoldStorage = 300;
constexpr int kArmyCamp = 501;
constexpr int kCannon = 401;
constexpr int kArcherTower = 402;
constexpr int kBomb = 405;
constexpr int kGoldMine = 200;
constexpr int kMortar = 404;
constexpr int kFireTower = 409;
constexpr int kBlizzardTower = 410;

// One building to stand on the base, with its kind and tile. Its place in the list matters: the
// first record gets id 1, the second id 2, and building() relies on that.
struct Record {
    int kind;
    int x;
    int y;
};

// One battle on a base made of the given records, built through the controller's own
// constructor, its troops placed by the controller's own placement.
class ZRBattleFightTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The pointer is null when a test has already released the battle itself; only the stage
        // is then left to close. Otherwise the battle goes first, because it was started on that
        // stage.
        if (battle_) {
            battle_->clearUpActivity();
            battle_->release();
        }
        closeStage();
    }

    void open(const std::vector<Record>& records, ZR_MAP_SCENE_STATE state = ZR_MAP_SCENE_STATE_RAID)
    {
        // The stage has to exist before the controller is constructed and started on it.
        openStage(Options{});
        json_t* buildings = json_array();
        int id = 1;
        for (const Record& record : records)
            json_array_append_new(buildings, json_pack("{s:i,s:i,s:i,s:i,s:i,s:i,s:i,s:i}", "id", id++, "kind", record.kind,
                                                       "level", 2, "x", record.x, "y", record.y, "state", 0, "fammer", 0,
                                                       "rest_time", 0));
        // The "o" format hands the buildings array over to the new object, so the array must not
        // be released separately. The army list is empty; troops come only from place().
        json_t* json = json_pack("{s:o,s:{s:i,s:s,s:i,s:i,s:i},s:[]}", "buildings", buildings, "enemy", "id", 9, "name",
                                 "defender", "gold", 5000, "elixir", 4000, "rank", 0, "army");
        // A replay expects the same scene one level deeper, beside an empty troop log and an end
        // time. The outer object takes over the scene, so releasing the outer one is enough.
        if (state == ZR_MAP_SCENE_STATE_REPLAY)
            json = json_pack("{s:{s:o,s:[],s:i}}", "data", "sence", json, "soldier_log", "end_time", 180000000);
        battle_ = new ZRBattleActivity(*json, state, false);
        // Frees the whole tree, buildings included, before the battle starts. From here on the
        // battle runs on what the constructor read from it.
        json_decref(json);
        battle_->startActivity();
    }

    // Places a level 2 troop and returns the newest entry of the battle's list. The check that the
    // list grew by exactly one matters: had the placement been refused, back() would give an
    // earlier troop. The pointer is borrowed from the battle; a test that needs the troop after
    // the battle's release must retain it.
    ZRSoldier* place(ZR_ROLE_TYPE type, int x, int y)
    {
        const std::size_t before = battle_->getSoldiers().size();
        EXPECT_TRUE(battle_->sendSolider(x, y, type, 2));
        EXPECT_EQ(battle_->getSoldiers().size(), before + 1);
        return battle_->getSoldiers().back().get();
    }

    // Searches by id, not by position, so the order in which the object manager keeps its
    // buildings doesn't matter: index 2 looks for id 3. Gives null when no building there has that
    // id.
    ZRMapBuilding* building(int index) const
    {
        for (eng::Object* object : *battle_->getMapScene()->getObjectManager()->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
            auto* each = static_cast<ZRMapBuilding*>(object);
            if (each->getId() == index + 1)
                return each;
        }
        return nullptr;
    }

    // Advances the director in frames of a sixtieth of a second, so 30 steps are half a second of
    // game time.
    void steps(int count)
    {
        for (int step = 0; step < count; ++step)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }

    // Copies the routes into strings, so the result stays valid when the requests are a temporary
    // that dies at the end of the calling statement.
    static std::vector<std::string> routesOf(const std::vector<std::unique_ptr<ZRRequest>>& requests)
    {
        std::vector<std::string> routes;
        for (const auto& request : requests)
            routes.push_back(request->getRoute());
        return routes;
    }

    // A troop's landed shot destroys the building: it is left with one hit point.
    void destroyWithHit(ZRSoldier& troop, ZRMapBuilding& target)
    {
        // With one hit point left, a hit of any whole damage is enough, whatever the troop's
        // strength. The hit finds its victim through the troop's target, so this replaces the
        // target the troop had chosen.
        target.setHP(1);
        troop.setTargetBuilding(&target);
        battle_->attackOnHitPoint(&troop);
    }

    // Holds the reference gained by new in open(). Whoever releases it early must set it back to
    // null, or TearDown would release it a second time.
    ZRBattleActivity* battle_ = nullptr;
};

// ---- decisions ------------------------------------------------------------------------------

TEST_F(ZRBattleFightTest, TroopsOnOneTileFillTheFiveCachesThenTheSixthReusesTheFirst)
{
    open({{kGoldStorage, 20, 20}});
    // The key joins the tile and the unit code in decimal. Troops of one kind on one tile share
    // it, while another kind on the same tile gets a key of its own.
    const std::string key = battle_->getPathCacheKey(10, 21, ZR_NPC_INFANTRY);
    EXPECT_EQ(key, "10,21,131585");
    const int storage = building(0)->getId();
    // The number of troops already attacking the building picks the cache slot: the first troop
    // finds 0 attackers and fills slot 0, the second finds 1 and fills slot 1. Each slot is still
    // empty for this key, so each placement costs exactly one search.
    for (int troop = 0; troop < ZRBattleActivity::PathCacheCount; ++troop) {
        const unsigned long searches = battle_->getPathSearchCount();
        place(ZR_ROLE_INFANTRY, 10, 21);
        EXPECT_EQ(battle_->getPathSearchCount(), searches + 1) << troop;
        ASSERT_NE(battle_->getCachedAction(troop, key), nullptr) << troop;
        EXPECT_EQ(battle_->getBuildingAttackCount(storage), troop + 1);
    }
    // Five attackers modulo five slots is 0 again, so the sixth troop takes the stored road of the
    // first: no new search, one cache hit. It is still counted as an attacker.
    const unsigned long searches = battle_->getPathSearchCount();
    ZRSoldier* sixth = place(ZR_ROLE_INFANTRY, 10, 21);
    EXPECT_EQ(battle_->getPathSearchCount(), searches);
    EXPECT_EQ(battle_->getPathCacheHitCount(), 1u);
    EXPECT_EQ(sixth->getTargetBuilding(), building(0));
    EXPECT_EQ(battle_->getBuildingAttackCount(storage), 6);
}

struct AttackTileCase {
    ZRMapCoordinate troop;
    ZRMapCoordinate tile;
};

TEST_F(ZRBattleFightTest, AMeleeTroopAttacksAThreeByThreeBuildingFromOneOfItsThreeNearTiles)
{
    open({{kGoldStorage, 10, 10}});
    // (9, 9) is 141 from the building's corner; of two tiles at the same distance the first
    // column comes first.
    const std::vector<AttackTileCase> cases = {
        {{5, 11}, {9, 10}}, {{12, 5}, {10, 9}}, {{11, 15}, {10, 10}}, {{2, 2}, {9, 10}},
    };
    // A probe that is never placed, so the storage keeps zero attackers and every case below is
    // answered for the first attacker.
    eng::RetainPtr<ZRSoldier> troop(ZRSoldier::create(ZR_ROLE_INFANTRY, 2, 0));
    ASSERT_EQ(troop->getAttackDistance(), 100);
    for (const AttackTileCase& each : cases) {
        troop->setCoordinate(each.troop);
        // Starts at a value no slot has, so the check for 0 proves that the call wrote it. It
        // stays 0 through all cases, because asking for a tile doesn't count the asker as an
        // attacker.
        int variant = -1;
        EXPECT_EQ(battle_->getAttackTileCoordinate(troop.get(), building(0), variant), each.tile)
            << each.troop.x << "," << each.troop.y;
        EXPECT_EQ(variant, 0);
    }
}

TEST_F(ZRBattleFightTest, AttackersOfOneBuildingSpreadOverTheTilesInRangeByTheirNearness)
{
    open({{kGoldStorage, 20, 20}});
    eng::RetainPtr<ZRSoldier> troop(ZRSoldier::create(ZR_ROLE_MUSKETEER, 2, 0));
    ASSERT_EQ(troop->getAttackDistance(), 400);
    // From (8, 21) the nearest tile in range is (16, 20), 8.06 tiles off and exactly 400 from the
    // building's corner. Next come (17, 21) at 9, then (17, 20) and (17, 22) at 9.06, then (17,
    // 19) at 9.22. A circle of four tiles' radius holds at most 49 tiles, so a fortieth is a
    // single place in this order.
    troop->setCoordinate(ZRMapCoordinate(8, 21));
    // Each attacker more takes a tile one fortieth of the tiles in range further from the troop
    // (nearest first; (17, 20) and (17, 22) tie, column order first); the fifth is back at the
    // nearest.
    const int id = building(0)->getId();
    std::vector<ZRMapCoordinate> chosen;
    for (int attackers = 0; attackers <= 5; ++attackers) {
        // The method adds to the count instead of setting it, so the difference is passed to bring
        // it to exactly the wanted number of attackers.
        battle_->updateBuildingAttackCount(id, attackers - battle_->getBuildingAttackCount(id));
        int variant = -1;
        chosen.push_back(battle_->getAttackTileCoordinate(troop.get(), building(0), variant));
        EXPECT_EQ(variant, attackers % ZRBattleActivity::PathCacheCount);
    }
    const std::vector<ZRMapCoordinate> spread = {{16, 20}, {17, 21}, {17, 20}, {17, 22}, {17, 19}, {16, 20}};
    EXPECT_EQ(chosen, spread);
}

TEST_F(ZRBattleFightTest, WithNoAttackTileLeftTheTargetsOwnTileIsUsed)
{
    open({{kGoldStorage, 10, 10}});
    // This square covers every tile within 100 of the building's corner at (10, 10), so no
    // candidate is left. The fallback still has to name a tile, and it names (10, 10) although
    // that one is blocked too.
    for (int x = 8; x <= 12; ++x)
        for (int y = 8; y <= 12; ++y)
            battle_->getPathFinder().getTile(x, y)->blocked = true;
    eng::RetainPtr<ZRSoldier> troop(ZRSoldier::create(ZR_ROLE_INFANTRY, 2, 0));
    troop->setCoordinate(ZRMapCoordinate(5, 11));
    int variant = -1;
    EXPECT_EQ(battle_->getAttackTileCoordinate(troop.get(), building(0), variant), ZRMapCoordinate(10, 10));
}

TEST_F(ZRBattleFightTest, AGroundTroopStopsBeforeTheWallOnItsWayAndAFlyerGoesOver)
{
    std::vector<Record> records = {{kGoldStorage, 20, 10}};
    // The wall fills column 15 from row 1 to row 42, so the troop starting on row 11 is not drawn
    // to a way round one of its ends.
    for (int y = 1; y <= 42; ++y)
        records.push_back({kWall, 15, y});
    open(records);

    ZRSoldier* walker = place(ZR_ROLE_INFANTRY, 10, 11);
    ASSERT_NE(walker->getTargetBuilding(), nullptr);
    EXPECT_EQ(walker->getTargetBuilding()->getTypeCode(), ZR_BUILDING_WALL);
    // The action is stored under the tile where the troop was placed. Its road ends in column 14,
    // the last one before the wall, while its attack tile is the wall's own tile: where the troop
    // stops and what it strikes are kept apart.
    const ZRBattleAction* walk = battle_->getCachedAction(0, battle_->getPathCacheKey(10, 11, ZR_NPC_INFANTRY));
    ASSERT_NE(walk, nullptr);
    ASSERT_FALSE(walk->getPath().empty());
    EXPECT_EQ(walk->getPath().back()->x, 14);
    EXPECT_EQ(walk->getAttackTile(), walker->getTargetBuilding()->getCoordinate());

    // The same tile with another unit code makes another key, so the walker's road to the wall
    // can't be handed to the flyer. A road that reaches column 19 has crossed column 15 and ends
    // beside the storage.
    ZRSoldier* flyer = place(ZR_ROLE_GRIFFIN_RIDER, 10, 11);
    EXPECT_EQ(flyer->getTargetBuilding(), building(0));
    const ZRBattleAction* flight = battle_->getCachedAction(0, battle_->getPathCacheKey(10, 11, ZR_NPC_GRIFFIN_RIDER));
    ASSERT_NE(flight, nullptr);
    EXPECT_GE(flight->getPath().back()->x, 19);
}

TEST_F(ZRBattleFightTest, TargetingAnArmyCampOpensItsWholeFootprintForGood)
{
    open({{kArmyCamp, 20, 20}});
    // The precondition of the test: until something targets the camp, its inside is closed to the
    // path search.
    EXPECT_TRUE(battle_->getPathFinder().getTile(21, 21)->blocked);
    eng::RetainPtr<ZRSoldier> troop(ZRSoldier::create(ZR_ROLE_INFANTRY, 2, 0));
    troop->setCoordinate(ZRMapCoordinate(10, 22));
    int variant = -1;
    // The question changes the grid: asking for an attack tile on a camp unblocks its tiles, even
    // for a probe that never joins the battle. Searches made later, for any troop, see the opened
    // tiles.
    EXPECT_EQ(battle_->getAttackTileCoordinate(troop.get(), building(0), variant), ZRMapCoordinate(22, 22));
    for (int x = 20; x < 23; ++x)
        for (int y = 20; y < 23; ++y)
            EXPECT_FALSE(battle_->getPathFinder().getTile(x, y)->blocked) << x << "," << y;
    // A later troop walks into the camp to its tents.
    ZRSoldier* walker = place(ZR_ROLE_INFANTRY, 10, 22);
    EXPECT_EQ(walker->getTargetBuilding(), building(0));
    const ZRBattleAction* action = battle_->getCachedAction(0, battle_->getPathCacheKey(10, 22, ZR_NPC_INFANTRY));
    ASSERT_NE(action, nullptr);
    // The camp covers columns 20 to 22. Ending in column 21 or beyond means that the troop went
    // past the outer column and didn't stop at the edge.
    EXPECT_GE(action->getPath().back()->x, 21);
}

TEST_F(ZRBattleFightTest, ARoadSearchedAgainAfterTheGridOpensGoesThroughTheOpening)
{
    // A cannon and a camp, each with its blocked inside on a straight row from the troop to
    // the target beyond; one opens by falling, the other by being targeted.
    open({{kCannon, 19, 20}, {kArmyCamp, 19, 30}, {kGoldStorage, 30, 25}});
    ZRSoldier* hitter = place(ZR_ROLE_INFANTRY, 30, 5);
    eng::RetainPtr<ZRSoldier> troop(ZRSoldier::create(ZR_ROLE_INFANTRY, 2, 0));
    // Searches straight along one row, from column 10 to column 29. The target, attack tile and
    // goal are locals set anew on each call, so nothing that one search might write into them can
    // reach the next.
    const auto road = [this, &troop](int row) {
        troop->setCoordinate(ZRMapCoordinate(10, row));
        ZRMapObject* target = building(2);
        ZRMapCoordinate attackTile(29, row);
        ZRMapCoordinate goal = attackTile;
        return battle_->getAttackPath(target, attackTile, goal, troop.get(), false);
    };
    // Both buildings start in column 19 and are three tiles wide, so column 20 on row 21 or 31 is
    // the middle tile of the one or the other. A road over it goes through the building, not round
    // it.
    const auto crosses = [](const std::vector<ZRPathTile*>& path, int row) {
        return std::any_of(path.begin(), path.end(), [row](const ZRPathTile* tile) { return tile->x == 20 && tile->y == row; });
    };
    const struct {
        int row;
        std::function<void()> opening;
    } cases[] = {
        {21, [&] { destroyWithHit(*hitter, *building(0)); }},
        {31, [&] {
             int variant = -1;
             battle_->getAttackTileCoordinate(troop.get(), building(1), variant);
         }},
    };
    for (const auto& c : cases) {
        // The tile must still be closed at this point. Had the placing of the hitter or the case
        // before opened it, the comparison of the two roads would prove nothing.
        ASSERT_TRUE(battle_->getPathFinder().getTile(20, c.row)->blocked) << c.row;
        const std::vector<ZRPathTile*> before = road(c.row);
        ASSERT_FALSE(before.empty()) << c.row;
        EXPECT_FALSE(crosses(before, c.row)) << c.row;
        c.opening();
        ASSERT_FALSE(battle_->getPathFinder().getTile(20, c.row)->blocked) << c.row;
        EXPECT_TRUE(crosses(road(c.row), c.row)) << c.row;
    }
}

TEST_F(ZRBattleFightTest, APriestWaitsUntilATroopIsWoundedAndTheTickServesTheNextTroopInTurn)
{
    open({{kGoldStorage, 20, 20}});
    ZRSoldier* priest = place(ZR_ROLE_PRIEST, 5, 5);
    ZRSoldier* infantry = place(ZR_ROLE_INFANTRY, 6, 5);
    // With nobody wounded the priest finds no target. It stands still and keeps its request for a
    // decision open, which is what lets it notice a wound later.
    EXPECT_EQ(priest->getTargetBuilding(), nullptr);
    EXPECT_TRUE(priest->getNeedNewAI());
    EXPECT_TRUE(priest->getIsStand());

    // The priest asks on every tick; a troop behind it still gets its turn.
    infantry->setNeedNewAI(true);
    // Two ticks are enough for two troops whichever of them is next. If each tick began again at
    // the front of the list, the priest, who is still asking, would use up both and the infantry
    // would go on waiting.
    battle_->updateBattleAICount(0.1f);
    battle_->updateBattleAICount(0.1f);
    EXPECT_FALSE(infantry->getNeedNewAI());
    EXPECT_EQ(priest->getTargetBuilding(), nullptr);

    // Starts as true so that the check for false shows the call really wrote the result. The
    // damage is positive here; a negative amount heals.
    bool died = true;
    battle_->soldierHurt(infantry, nullptr, 10, died);
    EXPECT_FALSE(died);
    battle_->updateBattleAICount(0.1f);
    // The target field holds more than buildings: for a priest it is the wounded troop.
    EXPECT_EQ(priest->getTargetBuilding(), infantry);
}

TEST_F(ZRBattleFightTest, TheLastBuildingFallingEndsTheBattleAndTheNextDecisionFindsNoTarget)
{
    open({{kGoldStorage, 20, 20}, {kWall, 30, 30}});
    ZRSoldier* first = place(ZR_ROLE_INFANTRY, 10, 21);
    ZRSoldier* second = place(ZR_ROLE_INFANTRY, 10, 30);
    // Clears what the two placements queued, so that the first route read below belongs to the
    // fall of the storage.
    dropQueuedRequests();
    destroyWithHit(*first, *building(0));
    // The list of buildings is empty although the wall at (30, 30) still stands: walls are kept
    // apart and don't hold up the end of a battle.
    EXPECT_EQ(battle_->getBuildings().size(), 0u);
    EXPECT_EQ(battle_->getDestroyedBuildings().size(), 1u);
    // The fall also frees the tiles under the building, both the blocked mark and the object type,
    // so later roads may lead across them.
    EXPECT_FALSE(battle_->getPathFinder().getTile(21, 21)->blocked);
    EXPECT_EQ(battle_->getPathFinder().getTile(21, 21)->objectType, 0u);

    // This troop decides when no building is left to choose. It must come through with the battle
    // ended, and the end must be the last thing reported, after the ruin.
    battle_->BattleAI(second);
    EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseEnded);
    const std::vector<std::string> routes = routesOf(takeQueuedRequests());
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front(), "war.warHandler.update1");
    EXPECT_EQ(routes.back(), "war.warHandler.end");
}

TEST_F(ZRBattleFightTest, AWallBreakerWithNoShieldingWallTurnsToTheNearestWallForGood)
{
    // Its only building lies on open ground; the walls stand off its road.
    open({{kGoldStorage, 20, 20}, {kWall, 40, 5}, {kWall, 5, 40}});
    eng::RetainPtr<ZRSoldier> probe(ZRSoldier::create(ZR_ROLE_DEMOLITION_RAT, 2, 0));
    // Set to something other than walls first, so the change to walls further down can be seen as
    // the work of the call.
    probe->setFavoriteTarget(ZR_MAP_OBJECT_BUILDING);
    probe->setCoordinate(ZRMapCoordinate(10, 35));
    // The result isn't among the candidates passed in: the walls come from the battle itself. From
    // (10, 35) the wall at (5, 40) is about 7 tiles off and the one at (40, 5) about 42, so the
    // nearer one is taken.
    EXPECT_EQ(battle_->getAttackTarget({building(0)}, probe.get()), building(2));
    EXPECT_EQ(probe->getFavoriteTarget(), ZR_BUILDING_WALL);
    // The same choice through a real placement: from (10, 21) the two walls are about 19.6 and 34
    // tiles away.
    ZRSoldier* breaker = place(ZR_ROLE_DEMOLITION_RAT, 10, 21);
    EXPECT_EQ(breaker->getTargetBuilding(), building(2));
}

TEST_F(ZRBattleFightTest, AWallBreakerGoesForTheBuildingAWallRunShieldsAndThenTheFirstWallOnItsWay)
{
    // The road to the storage first meets a wall at (15, 20), the middle of a column of five.
    std::vector<Record> records = {{kGoldStorage, 20, 20}};
    for (int y = 18; y <= 22; ++y)
        records.push_back({kWall, 15, y});
    open(records);
    eng::RetainPtr<ZRSoldier> probe(ZRSoldier::create(ZR_ROLE_DEMOLITION_RAT, 2, 0));
    probe->setCoordinate(ZRMapCoordinate(8, 21));
    // The choice has two stages. Here the breaker picks the storage, because walls shield it; only
    // when the road to it is worked out, as the placement below does, does the first wall on that
    // road take the storage's place.
    EXPECT_EQ(battle_->getAttackTarget({building(0)}, probe.get()), building(0));
    ZRSoldier* breaker = place(ZR_ROLE_DEMOLITION_RAT, 8, 21);
    ASSERT_NE(breaker->getTargetBuilding(), nullptr);
    EXPECT_EQ(breaker->getTargetBuilding()->getTypeCode(), ZR_BUILDING_WALL);
    EXPECT_EQ(breaker->getTargetBuilding()->getCoordinate().x, 15);
}

TEST_F(ZRBattleFightTest, AFootprintIsReachedAtTheNearestOfItsTilesThatAWalkOverThemFindsFirst)
{
    open({{kHall, 20, 20}});
    struct Footprint {
        int type;
        int x, y;
        unsigned w, h;
    };
    const Footprint footprints[] = {
        {ZR_BUILDING_CANNON, 10, 12, 3, 3},
        {ZR_BUILDING_GOLD_STORAGE, 0, 30, 4, 2},
        {ZR_BUILDING_WALL, 40, 40, 1, 1},
        // A camp is reached inside its outer ring; a camp of two by two has no tile to reach.
        {ZR_BUILDING_ARMY_CAMP, 5, 5, 5, 5},
        {ZR_BUILDING_ARMY_CAMP, 30, 8, 2, 2},
    };
    // A grid of 27 by 11 starting tiles, some of them beside the map at negative coordinates, some
    // inside a footprint. With the three far ones that makes 300, checked against five footprints
    // and six ranges.
    std::vector<ZRMapCoordinate> froms;
    for (int x = -4; x <= 48; x += 2)
        for (int y = -3; y <= 47; y += 5)
            froms.emplace_back(x, y);
    // Far off, where the distances are no longer measured exactly.
    for (const ZRMapCoordinate far : {ZRMapCoordinate(-300, 5), ZRMapCoordinate(12, 500), ZRMapCoordinate(20000, 13)})
        froms.push_back(far);
    // Zero reaches nothing, not even a tile stood upon, because the range must be greater than the
    // distance. 282.9 and 283 lie just above the diagonal of two tiles, 282.84, and the last range
    // reaches every start.
    const float ranges[] = {0, 100, 282.9f, 283, 1000, 1e9f};

    for (const Footprint& footprint : footprints) {
        eng::RetainPtr<ZRMapBuilding> target(ZRMapBuilding::create(footprint.type, 1, ZRMapAreaSize(footprint.w, footprint.h)));
        target->setCoordinate(ZRMapCoordinate(footprint.x, footprint.y));
        // The ring takes one tile off each side: the camp of five by five at (5, 5) keeps tiles 6
        // to 8 each way. For the one of two by two at (30, 8) the loop would run from 31 to below
        // 31, so nothing is found and no range can reach it.
        const int ring = footprint.type == ZR_BUILDING_ARMY_CAMP ? 1 : 0;
        for (const ZRMapCoordinate& from : froms) {
            // The walk over the reachable tiles, x then y, keeping the first of the nearest.
            bool found = false;
            float best = 0;
            ZRMapCoordinate bestTile;
            for (int tx = footprint.x + ring; tx < footprint.x + static_cast<int>(footprint.w) - ring; ++tx) {
                for (int ty = footprint.y + ring; ty < footprint.y + static_cast<int>(footprint.h) - ring; ++ty) {
                    const float dx = from.x * 100.0f - tx * 100.0f;
                    const float dy = from.y * 100.0f - ty * 100.0f;
                    const float distance = std::sqrt(dx * dx + dy * dy);
                    // Strictly smaller, so a later tile at the same distance doesn't replace the
                    // earlier one. The controller must settle ties in the same way to pass.
                    if (!found || distance < best) {
                        found = true;
                        best = distance;
                        bestTile = ZRMapCoordinate(tx, ty);
                    }
                }
            }
            for (float range : ranges) {
                const bool expected = found && range > best;
                // A tile that lies in none of the footprints. When the answer is no, it has to
                // come back unchanged, so the output may be read only after a yes.
                ZRMapCoordinate nearest(-7, -7);
                ASSERT_EQ(battle_->isCoordInRange(from.x, from.y, range, target.get(), nearest), expected)
                    << footprint.x << "," << footprint.y << " from " << from.x << "," << from.y << " range " << range;
                EXPECT_EQ(nearest, expected ? bestTile : ZRMapCoordinate(-7, -7));
            }
        }
    }
    // A troop beside a camp of three by three reaches it only at the middle tile, two tiles
    // off, and only with a range beyond them.
    ZRMapCoordinate nearest;
    eng::RetainPtr<ZRMapBuilding> camp(ZRMapBuilding::create(ZR_BUILDING_ARMY_CAMP, 1, ZRMapAreaSize(3, 3)));
    camp->setCoordinate(ZRMapCoordinate(10, 10));
    EXPECT_FALSE(battle_->isCoordInRange(9, 11, 200, camp.get(), nearest));
    EXPECT_TRUE(battle_->isCoordInRange(9, 11, 200.5f, camp.get(), nearest));
    EXPECT_EQ(nearest, ZRMapCoordinate(11, 11));
}

// ---- defences, traps and hits ---------------------------------------------------------------

TEST_F(ZRBattleFightTest, ADefenceTakesTheNearestTroopStrictlyInsideItsRangeTheFirstPlacedOnATie)
{
    // The cannon's centre is (2150, 2150); its range is 800.
    open({{kCannon, 20, 20}, {kGoldStorage, 40, 40}});
    auto* cannon = dynamic_cast<ZRDefenseBuilding*>(building(0));
    ASSERT_NE(cannon, nullptr);
    ASSERT_FLOAT_EQ(cannon->getRealRange(), 800);
    ZRSoldier* atTheEdge = place(ZR_ROLE_INFANTRY, 21, 29);
    float distance = 0;
    // At exactly 800 the range check says yes, yet the cannon doesn't take the troop as its target
    // in the loop below. The edge counts as in range for the one but not for the other.
    EXPECT_TRUE(battle_->isInBuildingAttackRange(cannon, atTheEdge, distance));
    EXPECT_FLOAT_EQ(distance, 800);
    battle_->BattleLogicLoop(1);
    EXPECT_EQ(cannon->getTarget(), nullptr);

    // Both troops stand six tiles from the cannon's centre, 600 in map units: one at (2150, 2750),
    // the other at (2750, 2150). Only the order of placement can decide between them.
    ZRSoldier* first = place(ZR_ROLE_INFANTRY, 21, 27);
    place(ZR_ROLE_INFANTRY, 27, 21);
    battle_->BattleLogicLoop(1);
    EXPECT_EQ(cannon->getTarget(), first);
}

TEST_F(ZRBattleFightTest, ADefenceForGroundTroopsNeverAimsAtAFlyer)
{
    open({{kCannon, 20, 20}, {kArcherTower, 26, 20}, {kGoldStorage, 40, 40}});
    auto* cannon = dynamic_cast<ZRDefenseBuilding*>(building(0));
    auto* tower = dynamic_cast<ZRDefenseBuilding*>(building(1));
    // The flyer's tile centre is (2450, 2550), 300 and 400 from the cannon's, so 500 away and well
    // within its 800. The cannon's empty target is therefore due to the flying, not to the
    // distance.
    ZRSoldier* flyer = place(ZR_ROLE_GRIFFIN_RIDER, 24, 25);
    battle_->BattleLogicLoop(1);
    EXPECT_EQ(cannon->getTarget(), nullptr);
    EXPECT_EQ(tower->getTarget(), flyer);
}

TEST_F(ZRBattleFightTest, ATrapSpringsOnceOnTheFirstTroopAndItsHitHurtsEveryTroopInRangeOnce)
{
    open({{kBomb, 20, 20}, {kGoldStorage, 40, 40}});
    auto* bomb = dynamic_cast<ZRBaseTrap*>(building(0));
    ASSERT_NE(bomb, nullptr);
    // Out of the bomb's reach, it keeps the battle going.
    place(ZR_ROLE_INFANTRY, 2, 2)->stopAndClearup();
    std::vector<ZRSoldier*> troops;
    for (int troop = 0; troop < 3; ++troop) {
        troops.push_back(place(ZR_ROLE_INFANTRY, 20, 21));
        troops.back()->stopAndClearup();
        // Weak enough for the bomb to kill each one while the list of troops is walked.
        troops.back()->setHP(1);
    }
    // Springing and hitting are two steps. The pass takes the bomb off the list of traps and marks
    // its hit as pending; the damage comes only with attackOnHitPoint.
    battle_->BattleLogicLoop(1);
    EXPECT_TRUE(bomb->isHitPending());
    EXPECT_TRUE(battle_->getTraps().empty());
    // With the bomb off the list, a second pass finds nothing to spring. The three log lines
    // counted below would show a troop that was hurt twice.
    battle_->BattleLogicLoop(1);

    dropQueuedRequests();
    // Capturing starts only now, so the lines counted are those of the hit alone, one for each
    // troop hurt.
    LogCapture log;
    battle_->attackOnHitPoint(bomb);
    int hurt = 0;
    for (const std::string& line : log.lines())
        hurt += line.find("受到") != std::string::npos;
    EXPECT_EQ(hurt, 3);
    for (ZRSoldier* troop : troops)
        EXPECT_FALSE(troop->getActive());
    EXPECT_EQ(battle_->getSoldiers().size(), 1u);
    const auto requests = takeQueuedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(std::string(requests.front()->getRoute()), "war.warHandler.update1");
    // The sprung bomb counts as one ruined building, and this is reported ahead of whatever else
    // the hit queued.
    EXPECT_EQ(requestBody(*requests.front()), "{\"ruins_build\":1}");
}

TEST_F(ZRBattleFightTest, AFavouriteTargetTakesTheTroopsMultipleOfItsDamage)
{
    open({{kGoldMine, 5, 5}, {kGoldStorage, 10, 5}, {kCannon, 15, 5}, {kWall, 20, 5}, {kGoldStorage, 40, 40}});
    struct Case {
        const char* name;
        ZR_ROLE_TYPE troop;
        int building;
        int multiple;
    };
    // Thieves favour mines and storages, heavy infantry defences, wall breakers walls (twice
    // the damage each); a troop without a favourite hits everything alike.
    const Case cases[] = {
        {"thief on a mine", ZR_ROLE_THIEF, 0, 2},
        {"thief on a storage", ZR_ROLE_THIEF, 1, 2},
        {"thief on a defence", ZR_ROLE_THIEF, 2, 1},
        {"heavy infantry on a defence", ZR_ROLE_HEAVY_INFANTRY, 2, 2},
        {"heavy infantry on a storage", ZR_ROLE_HEAVY_INFANTRY, 1, 1},
        {"infantry on a defence", ZR_ROLE_INFANTRY, 2, 1},
        {"wall breaker on a wall", ZR_ROLE_DEMOLITION_RAT, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMapBuilding* target = building(c.building);
        // The troop stands far from its victim and is stopped, then given its target by hand. A
        // landed hit is resolved from the target alone and doesn't ask whether the troop is near.
        ZRSoldier* troop = place(c.troop, 30, 30);
        troop->stopAndClearup();
        troop->setTargetBuilding(target);
        // Read anew for every case, because several cases strike the same building and its earlier
        // losses stay.
        const int before = target->getHP();
        battle_->attackOnHitPoint(troop);
        // The damage is cut to a whole number before it is multiplied: 10.6 doubled would count as
        // 20, not 21.
        EXPECT_EQ(before - target->getHP(), static_cast<int>(troop->realDamage()) * c.multiple);
        // A building that fell might lose fewer points than the hit was worth, so the sum above
        // means something only while it still stands.
        EXPECT_GT(target->getHP(), 0);
    }
}

TEST_F(ZRBattleFightTest, ATroopsSplashReachesTheWallsAndBuildingsWithinItsRadiusAndNoFurther)
{
    // A gunner's splash: its damage area of 100 and 50 more. The target wall is 100 from its
    // neighbour, 141 from the diagonal one, 200 from the next in the row and from the middle
    // of the storage beside it.
    open({{kWall, 20, 20}, {kWall, 21, 20}, {kWall, 21, 21}, {kWall, 22, 20}, {kGoldStorage, 17, 19},
          {kGoldStorage, 40, 40}});
    ZRSoldier* gunner = place(ZR_ROLE_GUNNER, 20, 25);
    gunner->stopAndClearup();
    ASSERT_EQ(gunner->getDamageArea(), 100);
    gunner->setTargetBuilding(building(0));
    std::vector<int> before;
    for (int index = 0; index < 5; ++index)
        before.push_back(building(index)->getHP());
    battle_->attackOnHitPoint(gunner);
    const int damage = static_cast<int>(gunner->realDamage());
    // The radius is 150, so the walls at 100 and 141 are struck and the two buildings at 200 are
    // not. What is struck takes the full damage; it doesn't fade with distance from the target.
    const bool hit[] = {true, true, true, false, false};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(before[index] - building(index)->getHP(), hit[index] ? damage : 0) << index;
}

TEST_F(ZRBattleFightTest, ADefencesSplashLandsWhereItsTargetStoodOrOnItsCurrentTileForTheMagicTowers)
{
    struct Case {
        const char* name;
        int defence;
        bool onTheCurrentTile;
        bool shakes;
    };
    // The mortar's shell lands where it was aimed; the fire tower strikes the target where it
    // is now. Only the mortar shakes the map.
    const Case cases[] = {{"mortar", kMortar, false, true}, {"fire tower", kFireTower, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open({{c.defence, 20, 20}, {kGoldStorage, 40, 40}});
        auto* defence = dynamic_cast<ZRDefenseBuilding*>(building(0));
        ASSERT_NE(defence, nullptr);
        // A splash of at least a tile: the tile beside its centre is in it.
        ASSERT_GE(defence->getDamageRange(), 100);
        ZRSoldier* target = place(ZR_ROLE_HEAVY_INFANTRY, 25, 25);
        ZRSoldier* byTheAim = place(ZR_ROLE_HEAVY_INFANTRY, 26, 25);
        ZRSoldier* byTheTarget = place(ZR_ROLE_HEAVY_INFANTRY, 25, 30);
        for (ZRSoldier* troop : {target, byTheAim, byTheTarget})
            troop->stopAndClearup();
        defence->setTarget(target);
        // The shot takes its aim here, while the target is on (25, 25). This has to happen before
        // the target is moved, or both kinds of tower would strike the same place.
        defence->attack(target);
        // The target walks on before the shot lands.
        target->setCoordinate(ZRMapCoordinate(25, 29));
        // One value serves for all three troops: they are of the same type and level, and none has
        // been hurt yet.
        const int full = target->getHP();
        battle_->attackOnHitPoint(defence);
        const int damage = static_cast<int>(defence->realDamage());
        // The mortar strikes round (25, 25), which spares the target on (25, 29) and its neighbour
        // on (25, 30) but hurts the one on (26, 25). The fire tower strikes round (25, 29), and
        // the result is the reverse.
        EXPECT_EQ(full - target->getHP(), c.onTheCurrentTile ? damage : 0);
        EXPECT_EQ(full - byTheTarget->getHP(), c.onTheCurrentTile ? damage : 0);
        EXPECT_EQ(full - byTheAim->getHP(), c.onTheCurrentTile ? 0 : damage);
        EXPECT_EQ(battle_->getMapScene()->getMapLayer()->getScrollLayer()->isShaking(), c.shakes);
        // Each case opens a stage and battle of its own, so this one is taken down here in the
        // order TearDown uses. The null keeps TearDown from releasing the last battle again.
        battle_->clearUpActivity();
        battle_->release();
        battle_ = nullptr;
        closeStage();
    }
}

TEST_F(ZRBattleFightTest, ADefenceWithAFreezeFreezesTheTroopsItHitsAndOneWithoutDoesNot)
{
    open({{kBlizzardTower, 20, 20}, {kCannon, 30, 20}, {kGoldStorage, 40, 40}});
    auto* blizzard = dynamic_cast<ZRDefenseBuilding*>(building(0));
    auto* cannon = dynamic_cast<ZRDefenseBuilding*>(building(1));
    ASSERT_FLOAT_EQ(blizzard->getFreezeDuration(), 1500);
    ASSERT_FLOAT_EQ(cannon->getFreezeDuration(), 0);
    ZRSoldier* frozen = place(ZR_ROLE_HEAVY_INFANTRY, 22, 25);
    ZRSoldier* shot = place(ZR_ROLE_HEAVY_INFANTRY, 32, 25);
    for (ZRSoldier* troop : {frozen, shot})
        troop->stopAndClearup();
    blizzard->setTarget(frozen);
    blizzard->attack(frozen);
    cannon->setTarget(shot);
    cannon->attack(shot);
    battle_->attackOnHitPoint(blizzard);
    battle_->attackOnHitPoint(cannon);
    // Both shots must have done damage. Otherwise the unchanged colours of the second troop might
    // only mean that the cannon missed.
    EXPECT_LT(frozen->getHP(), frozen->getmaxHP());
    EXPECT_LT(shot->getHP(), shot->getmaxHP());
    // Into the freeze, the frozen troop turns blue; the other keeps its colours.
    steps(30);
    // The cast gives null if the body is not a node with a colour, so both results are checked
    // before their colours are read.
    const auto* frozenBody = dynamic_cast<const eng::ColorNode*>(frozen->getBodyNode());
    const auto* shotBody = dynamic_cast<const eng::ColorNode*>(shot->getBodyNode());
    ASSERT_TRUE(frozenBody && shotBody);
    // The blue look comes from lowering red and green while blue stays at its full 255.
    EXPECT_LT(frozenBody->getColor().r, 255);
    EXPECT_LT(frozenBody->getColor().g, 255);
    EXPECT_EQ(frozenBody->getColor().b, 255);
    EXPECT_EQ(shotBody->getColor().r, 255);
    EXPECT_EQ(shotBody->getColor().g, 255);
}

TEST_F(ZRBattleFightTest, HealingNeverRaisesATroopAboveItsMaximum)
{
    open({{kGoldStorage, 20, 20}});
    ZRSoldier* troop = place(ZR_ROLE_INFANTRY, 5, 5);
    ZRSoldier* priest = place(ZR_ROLE_PRIEST, 6, 5);
    LogCapture log;
    bool died = true;
    // Negative damage is healing. The troop is already at its maximum, so all 30 points are lost,
    // yet the log still names 30: it tells the strength of the healing, not the points gained.
    battle_->soldierHurt(troop, priest, -30, died);
    EXPECT_FALSE(died);
    EXPECT_EQ(troop->getHP(), troop->getmaxHP());
    EXPECT_TRUE(log.contains("受到30治疗"));
}

TEST_F(ZRBattleFightTest, AShippedPriestHealsTheWoundedTroopItAimsAtAndNeverHurtsIt)
{
    open({{kGoldStorage, 20, 20}});
    ZRSoldier* infantry = place(ZR_ROLE_INFANTRY, 6, 5);
    infantry->stopAndClearup();
    bool died = true;
    // The wound has to come before the priest is placed, so that the priest's first decision
    // already finds someone to heal.
    battle_->soldierHurt(infantry, nullptr, 40, died);
    const int wounded = infantry->getHP();
    ZRSoldier* priest = place(ZR_ROLE_PRIEST, 5, 5);
    // The shipped healer of level 2 mends 35 hit points a shot.
    EXPECT_EQ(static_cast<int>(priest->realDamage()), -35);
    ASSERT_EQ(priest->getTargetBuilding(), infantry);

    LogCapture log;
    battle_->attackOnHitPoint(priest);
    EXPECT_EQ(infantry->getHP(), wounded + 35);
    EXPECT_TRUE(log.contains("受到35治疗"));
    // Shots on a troop near its maximum stop there; none ever takes a hit point.
    for (int shot = 0; shot < 3; ++shot)
        battle_->attackOnHitPoint(priest);
    EXPECT_EQ(infantry->getHP(), infantry->getmaxHP());
    EXPECT_TRUE(infantry->getActive());
}

TEST_F(ZRBattleFightTest, TheWallBreakersBlastIsResolvedWholeBeforeTheBattleEnds)
{
    open({{kWall, 20, 20}, {kWall, 21, 20}, {kWall, 22, 20}, {kGoldStorage, 30, 30}});
    ZRSoldier* breaker = place(ZR_ROLE_DEMOLITION_RAT, 18, 20);
    breaker->stopAndClearup();
    for (int wall = 0; wall < 3; ++wall)
        building(wall)->setHP(1);
    // The middle wall is the target because each of the others is one tile from it, so a single
    // blast can take all three.
    breaker->setTargetBuilding(building(1));
    dropQueuedRequests();
    battle_->attackOnHitPoint(breaker);

    EXPECT_FALSE(breaker->getActive());
    EXPECT_TRUE(battle_->getWalls().empty());
    // The storage still stands, so it is the loss of the only troop that ends the battle. That
    // loss belongs to the same blast, and the end must wait until the last wall has been dealt
    // with.
    EXPECT_EQ(battle_->getPhase(), ZRBattleActivity::PhaseEnded);
    // Three ruins, all reported before the end.
    const std::vector<std::string> routes = routesOf(takeQueuedRequests());
    // The whole list is compared, so an end reported early, twice or not at all fails the test.
    // Only routes are compared here, not what each update carries.
    const std::vector<std::string> expected = {"war.warHandler.update1", "war.warHandler.update1",
                                               "war.warHandler.update1", "war.warHandler.update1", "war.warHandler.end"};
    EXPECT_EQ(routes, expected);
}

TEST_F(ZRBattleFightTest, ACampaignReportsTheTownHallAsTheCityAndAWallNotAtAll)
{
    open({{kHall, 20, 20}, {kWall, 30, 30}, {kGoldStorage, 35, 10}}, ZR_MAP_SCENE_STATE_CAMPAIGN);
    ZRSoldier* troop = place(ZR_ROLE_INFANTRY, 10, 10);
    troop->stopAndClearup();
    dropQueuedRequests();
    // The wall falls first, and the storage is left standing so that the battle isn't over once
    // the hall is gone.
    destroyWithHit(*troop, *building(1));
    destroyWithHit(*troop, *building(0));
    std::vector<std::string> ruins;
    for (const auto& request : takeQueuedRequests())
        if (std::string(request->getRoute()) == "fb.fbHandler.update")
            ruins.push_back(requestBody(*request));
    // Comparing the full list covers both claims: the hall gives exactly one report, under the
    // name for the city, and the wall adds none.
    EXPECT_EQ(ruins, std::vector<std::string>{"{\"city_ruins\":1}"});
    // The fall of the hall is also recorded in a shared data source that lives outside the battle
    // object.
    EXPECT_TRUE(ZRBattleUnitDataSource::getInstance()->getIsHallDestroy());
}

TEST_F(ZRBattleFightTest, InAReplayBuildingsFallAlikeButNothingIsReported)
{
    // The second storage keeps the replay running after the first has fallen, so the check is
    // about the fall itself and not about the end of a battle.
    open({{kGoldStorage, 20, 20}, {kGoldStorage, 30, 30}}, ZR_MAP_SCENE_STATE_REPLAY);
    ZRSoldier* troop = place(ZR_ROLE_INFANTRY, 10, 10);
    troop->stopAndClearup();
    dropQueuedRequests();
    destroyWithHit(*troop, *building(0));
    EXPECT_EQ(battle_->getDestroyedBuildings().size(), 1u);
    EXPECT_TRUE(takeQueuedRequests().empty());
}

TEST_F(ZRBattleFightTest, TheControllersEndClearsItsDelegateFromDefencesTrapsAndTroops)
{
    open({{kCannon, 20, 20}, {kBomb, 30, 30}, {kGoldStorage, 35, 10}});
    // Retained, so that the three objects outlive the controller. Without that their delegates
    // could not be read after the release.
    eng::RetainPtr<ZRDefenseBuilding> cannon(dynamic_cast<ZRDefenseBuilding*>(building(0)));
    eng::RetainPtr<ZRBaseTrap> bomb(dynamic_cast<ZRBaseTrap*>(building(1)));
    eng::RetainPtr<ZRSoldier> troop(place(ZR_ROLE_INFANTRY, 5, 5));
    ASSERT_EQ(cannon->getBattleDelegate(), battle_);
    ASSERT_EQ(bomb->getBattleDelegate(), battle_);
    ASSERT_EQ(troop->getBattleDelegate(), battle_);
    battle_->clearUpActivity();
    // The placement's request holds the controller until it is gone.
    dropQueuedRequests();
    battle_->release();
    // Cleared by hand so that TearDown doesn't touch the controller again.
    battle_ = nullptr;
    // References waiting in the autorelease pool would still keep the controller alive; its end,
    // which clears the delegates, comes only once they are gone too.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(cannon->getBattleDelegate(), nullptr);
    EXPECT_EQ(bomb->getBattleDelegate(), nullptr);
    EXPECT_EQ(troop->getBattleDelegate(), nullptr);
}

// ---- names ----------------------------------------------------------------------------------

TEST(ZRBattleNamesTest, UnitCodesGiveTheirNamesAndRoleTypes)
{
    struct Case {
        int code;
        const char* name;
        int roleType;
    };
    // Name and role type are separate tables and don't cover the same codes: the worker and the
    // civilian have a number but no name, while the gunner has a name but no number, which gives
    // -1. A code known to neither gives the unknown name and -1.
    const std::vector<Case> cases = {
        {ZR_NPC_WORKER, "未知", 999},       {ZR_NPC_CIVILIAN, "未知", 998},     {ZR_NPC_INFANTRY, "步兵", 1},
        {ZR_NPC_MUSKETEER, "火枪手", 2},    {ZR_NPC_THIEF, "盗贼", 3},          {ZR_NPC_HEAVY_INFANTRY, "重甲兵", 4},
        {ZR_NPC_DEMOLITION_RAT, "爆破鼠", 5}, {ZR_NPC_GUNNER, "火炮手", -1},    {ZR_NPC_WAR_LORD, "战争之王", -1},
        {ZR_NPC_GRIFFIN_RIDER, "狮鹫骑士", 6}, {ZR_NPC_PRIEST, "祭师", -1},     {ZR_NPC_DRAGON, "龙", -1},
        {0x20208, "未知", -1},              {0, "未知", -1},
    };
    for (const Case& each : cases) {
        // Both functions are static, so no stage or battle is opened. A failure prints the code in
        // hexadecimal.
        EXPECT_STREQ(ZRBattleActivity::getSoldierName(each.code), each.name) << std::hex << each.code;
        EXPECT_EQ(ZRBattleActivity::clientNPCTypeToServerNPCType(each.code), each.roleType) << std::hex << each.code;
    }
}

}  // namespace
