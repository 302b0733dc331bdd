/*
 * Drives a map object manager on a 44x44 grid with a rim of 2 and checks where it files buildings
 * and units, which tiles a building holds, and what its searches return. The tests build
 * autoreleased objects through small helpers, hand them to the manager with addMapObject, then
 * move, remove or query them. Coordinates are set before that call, since filing goes by them. The
 * fixture gives every test a fresh manager, but the autorelease pool and the resources store are
 * shared: the pool is drained after each test, and the storage test sets the store's values itself
 * for each case.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <set>
#include <utility>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// A building kind that stores resources or houses troops, recording what the manager tells it.
class FakeStorage : public ZRMapBuilding {
public:
    // The caller gets an autoreleased object and owns no reference to it, so it outlives a pool
    // drain only while something else retains it. The footprint is fixed at 3x3 and the coordinate
    // is left to the test, which must keep two of these at least three tiles apart if both are to
    // hold their tiles.
    static FakeStorage* create(int type, unsigned storageMax)
    {
        auto* storage = new FakeStorage();
        storage->setTypeCode(type);
        storage->setAreaSize(ZRMapAreaSize(3, 3));
        storage->storageMax_ = storageMax;
        storage->autorelease();
        return storage;
    }
    unsigned getStorageMax() const override { return storageMax_; }
    // Appends instead of overwriting, so a test can check how often the manager called as well as
    // what it passed.
    void setStoredAmount(int storageType, unsigned amount) override { stored_.emplace_back(storageType, amount); }
    void updateBuildImgByStorge() override { ++pictureUpdates_; }
    int getCapacity() const override { return capacity_; }
    int getCurrHousingSpace() const override { return used_; }

    unsigned storageMax_ = 0;
    std::vector<std::pair<int, unsigned>> stored_;
    int pictureUpdates_ = 0;
    // Free room in a camp is capacity_ minus used_, and tests set both directly: 20 and 20 is a
    // full camp, 20 and 0 has room for 20.
    int capacity_ = 0;
    int used_ = 0;
};

// An id of 0 means the building has none, and a search for 0 finds nothing, so tests that look a
// building up by id pass another number. Every building starts at level 1, which the wall count by
// level relies on.
ZRMapBuilding* makeBuilding(int type, int x, int y, unsigned w, unsigned h, int id = 0)
{
    ZRMapBuilding* building = ZRMapBuilding::create(type, 1, ZRMapAreaSize(w, h));
    building->setCoordinate(ZRMapCoordinate(x, y));
    building->setId(id);
    return building;
}

// A plain ZRMapObject is enough for a unit, because the type code decides the group it is filed
// under: the ZR_NPC_ codes used here come back from queries for ZR_MAP_OBJECT_NPC.
ZRMapObject* makeUnit(int type, int x, int y)
{
    auto* unit = new ZRMapObject();
    unit->setTypeCode(type);
    unit->setCoordinate(ZRMapCoordinate(x, y));
    unit->autorelease();
    return unit;
}

class ZRMapObjectManagerTest : public ::testing::Test {
protected:
    // GoogleTest calls TearDown before it destroys the fixture, so the pool lets go of its
    // references while the manager is still alive. Whatever the manager itself retains goes later,
    // with the manager.
    void TearDown() override { eng::AutoreleasePool::current().drain(); }

    // With a rim of 2 on a grid of 44, an area counts as inside only if it stays within columns
    // and rows 2 to 41.
    ZRMapObjectManager manager{ZRMapAreaSize(44, 44), 2};
};

TEST_F(ZRMapObjectManagerTest, AreaInsideKeepsTheRimFree)
{
    struct Case {
        ZRMapArea area;
        bool inside;
    };
    // On each axis the start must be at least 2 and start plus size at most 42. A 1x1 at (41, 41)
    // ends at 42 and fits, while a width of 2 there reaches 43 and fails; likewise (40, 2) takes a
    // width of 2 but not 3.
    const Case cases[] = {
        {ZRMapArea(2, 2, 40, 40), true},  {ZRMapArea(1, 2, 1, 1), false},  {ZRMapArea(41, 41, 2, 1), false},
        {ZRMapArea(41, 41, 1, 1), true},  {ZRMapArea(2, 1, 1, 1), false},  {ZRMapArea(40, 2, 2, 1), true},
        {ZRMapArea(40, 2, 3, 1), false},  {ZRMapArea(-3, 5, 1, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager.areaInside(c.area), c.inside)
            << c.area.coordinate.x << "," << c.area.coordinate.y << " " << c.area.size.w << "x" << c.area.size.h;
    }
}

TEST_F(ZRMapObjectManagerTest, OverlappingBuildingIsFiledButOwnsNoTileAndFreesNone)
{
    // The hall covers 10 to 12 on both axes and the mine 11 to 13, so they share four tiles.
    ZRMapBuilding* hall = makeBuilding(ZR_BUILDING_HALL, 10, 10, 3, 3);
    ZRMapBuilding* mine = makeBuilding(ZR_BUILDING_GOLD_MINE, 11, 11, 3, 3);
    manager.addMapObject(hall);
    manager.addMapObject(mine);

    EXPECT_EQ(manager.getBuildingCountByType(ZR_BUILDING_GOLD_MINE), 1u);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(12, 12)), hall);
    // (13, 13) is in the mine's footprint and outside the hall's, yet it has no owner: a building
    // takes all of its tiles or none.
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(13, 13)), nullptr);

    // Neither a failed move nor the removal of the tile-less building may free the hall's tiles.
    manager.moveMapObjectToCoordinate(mine, ZRMapCoordinate(9, 9), false);
    manager.moveMapObjectToCoordinate(mine, ZRMapCoordinate(11, 11), true);
    // The mine's footprint still overlaps the hall's here, so removal has to free tiles by owner.
    // Clearing the whole footprint would punch a hole in the hall, which the loop below would
    // find.
    manager.removeMapObject(mine);
    for (int x = 10; x < 13; ++x) {
        for (int y = 10; y < 13; ++y)
            EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(x, y)), hall) << x << "," << y;
    }
    EXPECT_EQ(manager.getBuildingByType(ZR_BUILDING_GOLD_MINE), nullptr);
}

TEST_F(ZRMapObjectManagerTest, PlacementChecks)
{
    ZRMapBuilding* hall = makeBuilding(ZR_BUILDING_HALL, 10, 10, 3, 3);
    ZRMapBuilding* mine = makeBuilding(ZR_BUILDING_GOLD_MINE, 20, 20, 3, 3);
    manager.addMapObject(hall);
    manager.addMapObject(mine);
    struct Case {
        ZRMapBuilding* building;
        ZRMapArea area;
        bool placeable;
    };
    // A building's own tiles never block it, so the hall may shift by one onto itself. The mine is
    // refused at (12, 12), the hall's last tile, but may stand flush against it at (13, 10). A
    // zero width or height is refused even on open ground, and 3x3 at (40, 40) would run into the
    // rim.
    const Case cases[] = {
        {hall, ZRMapArea(10, 10, 3, 3), true},  {hall, ZRMapArea(11, 11, 3, 3), true},
        {mine, ZRMapArea(12, 12, 3, 3), false}, {mine, ZRMapArea(13, 10, 3, 3), true},
        {mine, ZRMapArea(30, 30, 0, 3), false}, {mine, ZRMapArea(30, 30, 3, 0), false},
        {mine, ZRMapArea(40, 40, 3, 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.canPlaceBuildingInArea(c.building, c.area), c.placeable) << c.area.coordinate.x;

    // The array lists the buildings that move together, and tiles held by its members count as
    // free: (12, 12) belongs to the hall and passes, (20, 20) belongs to the mine and does not.
    // With a null array no building is exempt, so only open ground passes.
    eng::Array* line = eng::Array::create();
    line->addObject(hall);
    EXPECT_TRUE(manager.canPlaceLineWallInArea(line, ZRMapArea(12, 12, 1, 1)));
    EXPECT_FALSE(manager.canPlaceLineWallInArea(line, ZRMapArea(20, 20, 1, 1)));
    EXPECT_FALSE(manager.canPlaceLineWallInArea(nullptr, ZRMapArea(12, 12, 1, 1)));
    EXPECT_TRUE(manager.canPlaceLineWallInArea(nullptr, ZRMapArea(30, 30, 1, 1)));
}

TEST_F(ZRMapObjectManagerTest, MovesAndRemovalKeepOccupancyExact)
{
    ZRMapBuilding* hall = makeBuilding(ZR_BUILDING_HALL, 10, 10, 3, 3);
    ZRMapBuilding* mine = makeBuilding(ZR_BUILDING_GOLD_MINE, 20, 20, 2, 2);
    manager.addMapObject(hall);
    manager.addMapObject(mine);

    // A 2x2 at (12, 12) needs the hall's corner tile. The refusal must leave both the coordinate
    // and the held tiles as they were, which the next two checks confirm.
    manager.moveMapObjectToCoordinate(mine, ZRMapCoordinate(12, 12), false);  // onto the hall: refused
    EXPECT_EQ(mine->getCoordinate(), ZRMapCoordinate(20, 20));
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(21, 21)), mine);

    manager.moveMapObjectToCoordinate(mine, ZRMapCoordinate(30, 30), false);
    EXPECT_EQ(mine->getCoordinate(), ZRMapCoordinate(30, 30));
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(20, 20)), nullptr);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(31, 31)), mine);

    manager.removeMapObject(hall);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(11, 11)), nullptr);
    EXPECT_EQ(manager.getHall(), nullptr);
    // Coordinates off the grid give null on either side: -1 lies before the first column, and 44
    // is one past the last index, 43.
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(-1, 5)), nullptr);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(44, 5)), nullptr);
}

TEST_F(ZRMapObjectManagerTest, LineMoveWaitsForTheTileToBeFreed)
{
    ZRMapBuilding* wallA = makeBuilding(ZR_BUILDING_WALL, 10, 10, 1, 1, 1);
    ZRMapBuilding* wallB = makeBuilding(ZR_BUILDING_WALL, 11, 10, 1, 1, 2);
    manager.addMapObject(wallA);
    manager.addMapObject(wallB);

    // With true as the last argument the move is one step of a line move, where the target may
    // still be held by a neighbour that has yet to go. Wall A gives up (10, 10) at once but keeps
    // its old coordinate until (11, 10) is free.
    manager.moveMapObjectToCoordinate(wallA, ZRMapCoordinate(11, 10), true);
    EXPECT_EQ(wallA->getCoordinate(), ZRMapCoordinate(10, 10));
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(10, 10)), nullptr);

    // As wall B leaves (11, 10), the waiting wall A takes it within the same call, so no second
    // move for A is needed.
    manager.moveMapObjectToCoordinate(wallB, ZRMapCoordinate(12, 10), true);
    EXPECT_EQ(wallA->getCoordinate(), ZRMapCoordinate(11, 10));
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(11, 10)), wallA);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(12, 10)), wallB);
}

TEST_F(ZRMapObjectManagerTest, RemovedBuildingNeverLeavesThePendingRing)
{
    ZRMapBuilding* wallA = makeBuilding(ZR_BUILDING_WALL, 10, 10, 1, 1, 1);
    ZRMapBuilding* wallB = makeBuilding(ZR_BUILDING_WALL, 11, 10, 1, 1, 2);
    manager.addMapObject(wallA);
    manager.addMapObject(wallB);
    manager.moveMapObjectToCoordinate(wallA, ZRMapCoordinate(11, 10), true);  // waits for B's tile
    manager.removeMapObject(wallA);
    // After this drain a manager that still had wall A waiting would reach for a destroyed object
    // in the next move. Removal therefore has to cancel the wait too, not just the filing.
    eng::AutoreleasePool::current().drain();  // wall A is gone for good

    manager.moveMapObjectToCoordinate(wallB, ZRMapCoordinate(12, 10), true);
    EXPECT_EQ(manager.buildingInCoordinate(ZRMapCoordinate(11, 10)), nullptr);
    EXPECT_EQ(manager.getBuildingCountByType(ZR_BUILDING_WALL), 1u);
}

TEST_F(ZRMapObjectManagerTest, UnitsAreFiledByTileKeyInArrivalOrder)
{
    ZRMapObject* first = makeUnit(ZR_NPC_INFANTRY, 5, 5);
    ZRMapObject* second = makeUnit(ZR_NPC_DRAGON, 6, 6);
    ZRMapObject* third = makeUnit(ZR_NPC_THIEF, 5, 5);
    for (ZRMapObject* unit : {first, second, third})
        manager.addMapObject(unit);

    // Units come out tile by tile, the tiles in the order they were first used. The third unit
    // shares (5, 5) with the first, so it comes before the second although it was added after it.
    eng::Array* all = manager.allMapObjectByType(ZR_MAP_OBJECT_NPC);
    ASSERT_EQ(all->count(), 3u);
    EXPECT_EQ(all->objectAtIndex(0), first);
    EXPECT_EQ(all->objectAtIndex(1), third);
    EXPECT_EQ(all->objectAtIndex(2), second);

    // The emptied "5,5" key goes, and a key that comes back comes last.
    manager.removeMapObject(first);
    manager.removeMapObject(third);
    manager.addMapObject(third);
    all = manager.allMapObjectByType(ZR_MAP_OBJECT_NPC);
    ASSERT_EQ(all->count(), 2u);
    EXPECT_EQ(all->objectAtIndex(0), second);
    EXPECT_EQ(all->objectAtIndex(1), third);

    manager.moveMapObjectToCoordinate(second, ZRMapCoordinate(30, 30), false);
    EXPECT_EQ(second->getCoordinate(), ZRMapCoordinate(30, 30));
    // Both ends of a query area are included, so a width and height of 0 still cover one tile,
    // (30, 30).
    eng::Array* there = manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(30, 30, 0, 0));
    ASSERT_EQ(there->count(), 1u);
    EXPECT_EQ(there->objectAtIndex(0), second);
    // A group without objects gives an empty array and not null, so callers can read its count
    // directly.
    EXPECT_EQ(manager.allMapObjectByType(ZR_MAP_OBJECT_BULLET)->count(), 0u);
}

// A tile a unit walks off keeps its place in the order; tiles off the grid are filed apart.
TEST_F(ZRMapObjectManagerTest, WalkedOffTilesKeepTheirPlaceAndTilesOffTheGridStayApart)
{
    ZRMapObject* walker = makeUnit(ZR_NPC_INFANTRY, 5, 5);
    ZRMapObject* above = makeUnit(ZR_NPC_INFANTRY, 3, -1);
    ZRMapObject* stander = makeUnit(ZR_NPC_INFANTRY, 6, 6);
    ZRMapObject* besideAbove = makeUnit(ZR_NPC_INFANTRY, 4, -1);
    for (ZRMapObject* unit : {walker, above, stander, besideAbove})
        manager.addMapObject(unit);
    // While the walker is on (7, 7) its old tile is empty, but a move keeps that tile's place
    // where removeMapObject would drop it. Back on (5, 5), the walker is first again.
    manager.moveMapObjectToCoordinate(walker, ZRMapCoordinate(7, 7), false);
    manager.moveMapObjectToCoordinate(walker, ZRMapCoordinate(5, 5), false);

    const eng::Array* all = manager.allMapObjectByType(ZR_MAP_OBJECT_NPC);
    ASSERT_EQ(all->count(), 4u);
    EXPECT_EQ(all->objectAtIndex(0), walker);
    EXPECT_EQ(all->objectAtIndex(1), above);
    EXPECT_EQ(all->objectAtIndex(2), stander);
    // If (3, -1) and (4, -1) shared one key, this unit would come directly after the other one
    // above the grid, ahead of the stander.
    EXPECT_EQ(all->objectAtIndex(3), besideAbove);
    EXPECT_EQ(manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(7, 7, 0, 0))->count(), 0u);
    // The area takes in 0 to 6 on each axis, so it holds the walker at (5, 5) and the stander at
    // (6, 6). The two units at y -1 must not slip in.
    EXPECT_EQ(manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(0, 0, 6, 6))->count(), 2u);
}

// The splash search asks for (tile - 5, tile - 5) by 10x10: the 11x11 square around the
// tile, cut at the grid's edges but never shifted outward.
TEST_F(ZRMapObjectManagerTest, AreaQueryStaysCentredAtTheGridEdges)
{
    // One unit on each of the 1936 tiles makes the number of units found equal to the number of
    // tiles searched.
    for (int x = 0; x < 44; ++x) {
        for (int y = 0; y < 44; ++y)
            manager.addMapObject(makeUnit(ZR_NPC_INFANTRY, x, y));
    }
    const ZRMapCoordinate centres[] = {{0, 0}, {3, 1}, {20, 20}, {43, 43}, {0, 43}, {-3, 10}};
    for (const ZRMapCoordinate& centre : centres) {
        eng::Array* found =
            manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(centre.x - 5, centre.y - 5, 10, 10));
        std::set<std::pair<int, int>> tiles;
        for (eng::Object* object : *found) {
            const ZRMapCoordinate& at = static_cast<ZRMapObject*>(object)->getCoordinate();
            EXPECT_LE(std::abs(at.x - centre.x), 5) << centre.x << "," << centre.y;
            EXPECT_LE(std::abs(at.y - centre.y), 5) << centre.x << "," << centre.y;
            tiles.emplace(at.x, at.y);
        }
        // Works out the clipped square by hand. Centre (3, 1) spans columns 0 to 8 and rows 0 to
        // 6, so 9 * 7 = 63 tiles; (20, 20) gets the full 121; (-3, 10) keeps columns 0 to 2 and
        // rows 5 to 15, so 33.
        const int columns = std::min(centre.x + 5, 43) - std::max(centre.x - 5, 0) + 1;
        const int rows = std::min(centre.y + 5, 43) - std::max(centre.y - 5, 0) + 1;
        // The clamp to 0 is for a centre more than 5 tiles off the grid, where the span turns
        // negative and two negative spans would multiply to a positive count.
        EXPECT_EQ(tiles.size(), static_cast<size_t>(std::max(columns, 0) * std::max(rows, 0)));
        // The set drops repeats, so equal sizes prove that no unit was returned twice.
        EXPECT_EQ(found->count(), tiles.size());
    }
}

TEST_F(ZRMapObjectManagerTest, BuildingsInAreaAreListedOnce)
{
    ZRMapBuilding* hall = makeBuilding(ZR_BUILDING_HALL, 10, 10, 3, 3);
    ZRMapBuilding* wall = makeBuilding(ZR_BUILDING_WALL, 14, 10, 1, 1);
    manager.addMapObject(hall);
    manager.addMapObject(wall);
    // The area reaches from 9 to 14 inclusive. It meets the hall on nine tiles, which must still
    // yield one entry, and touches the wall just at its far edge, 9 + 5 = 14.
    eng::Array* found = manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_BUILDING, ZRMapArea(9, 9, 5, 5));
    ASSERT_EQ(found->count(), 2u);
    EXPECT_EQ(found->objectAtIndex(0), hall);
    EXPECT_EQ(found->objectAtIndex(1), wall);
}

TEST_F(ZRMapObjectManagerTest, LookUpsById)
{
    ZRMapBuilding* unnamed = makeBuilding(ZR_BUILDING_WALL, 10, 10, 1, 1, 0);
    ZRMapBuilding* first = makeBuilding(ZR_BUILDING_WALL, 11, 10, 1, 1, 7);
    ZRMapBuilding* again = makeBuilding(ZR_BUILDING_WALL, 12, 10, 1, 1, 7);
    ZRMapBuilding* other = makeBuilding(ZR_BUILDING_WALL, 13, 10, 1, 1, 9);
    other->setLevel(3);
    for (ZRMapBuilding* wall : {unnamed, first, again, other})
        manager.addMapObject(wall);

    EXPECT_EQ(manager.getBuildingById(ZR_BUILDING_WALL, 0), nullptr);
    // Two walls carry id 7. The single lookup returns the one added last, while getWallsByBIds
    // below returns both in the order they were added.
    EXPECT_EQ(manager.getBuildingById(ZR_BUILDING_WALL, 7), again);
    EXPECT_EQ(manager.getBuildingById(ZR_BUILDING_HALL, 7), nullptr);
    EXPECT_EQ(manager.getWallsCountByLevel(1), 3u);
    EXPECT_EQ(manager.getWallsCountByLevel(3), 1u);

    // The result follows the order of the ids asked for: 9 gives one wall and 7 gives two. The 0,
    // the string "7" and the unused id 5 add nothing, which leaves three entries.
    json_t* ids = json_loads("[9, 0, 7, \"7\", 5]", 0, nullptr);
    eng::Array* walls = manager.getWallsByBIds(ids);
    json_decref(ids);
    ASSERT_EQ(walls->count(), 3u);
    EXPECT_EQ(walls->objectAtIndex(0), other);
    EXPECT_EQ(walls->objectAtIndex(1), first);
    EXPECT_EQ(walls->objectAtIndex(2), again);
    EXPECT_EQ(manager.getWallsByBIds(nullptr)->count(), 0u);
}

TEST_F(ZRMapObjectManagerTest, FreeBuilderHutAndTowerCounts)
{
    ZRMapBuilding* busy = makeBuilding(ZR_BUILDING_BUILDER_HUT, 10, 10, 2, 2);
    ZRMapBuilding* idle = makeBuilding(ZR_BUILDING_BUILDER_HUT, 13, 10, 2, 2);
    busy->setBuildingState(ZR_MAP_BUILDING_STATE_BUILDER_BUSY);
    manager.addMapObject(busy);
    // A hut whose builder is busy does not count, so with no other hut the answer is null.
    EXPECT_EQ(manager.getFreeBuilderHut(), nullptr);
    manager.addMapObject(idle);
    EXPECT_EQ(manager.getFreeBuilderHut(), idle);

    manager.addMapObject(makeBuilding(ZR_BUILDING_LIGHTNING_TOWER, 20, 20, 2, 2));
    manager.addMapObject(makeBuilding(ZR_BUILDING_BLIZZARD_TOWER, 23, 20, 2, 2));
    manager.addMapObject(makeBuilding(ZR_BUILDING_CANNON, 26, 20, 2, 2));
    // The lightning and blizzard towers count as magic towers, the cannon does not.
    EXPECT_EQ(manager.getMagictowerCount(), 2u);
    EXPECT_EQ(manager.getGemMagictowerCount(), 0u);
}

TEST_F(ZRMapObjectManagerTest, ArmyCampChoice)
{
    EXPECT_EQ(manager.getAvailableArmyCamp(eng::Point(0, 0), 1), nullptr);
    FakeStorage* full = FakeStorage::create(ZR_BUILDING_ARMY_CAMP, 0);
    FakeStorage* left = FakeStorage::create(ZR_BUILDING_ARMY_CAMP, 0);
    FakeStorage* right = FakeStorage::create(ZR_BUILDING_ARMY_CAMP, 0);
    full->capacity_ = 20;
    full->used_ = 20;
    left->capacity_ = 20;
    right->capacity_ = 20;
    full->setPosition(eng::Point(0, 1));
    left->setPosition(eng::Point(-10, 0));
    right->setPosition(eng::Point(10, 0));
    full->setCoordinate(ZRMapCoordinate(5, 5));
    left->setCoordinate(ZRMapCoordinate(10, 5));
    right->setCoordinate(ZRMapCoordinate(15, 5));
    for (FakeStorage* camp : {full, left, right})
        manager.addMapObject(camp);

    // The full camp is nearest, at distance 1, but has no room for 5. Left and right are both 10
    // away, and the tie goes to left, which was added first; from (9, 0) right wins with a
    // distance of 1 against 19.
    EXPECT_EQ(manager.getAvailableArmyCamp(eng::Point(0, 0), 5), left);
    EXPECT_EQ(manager.getAvailableArmyCamp(eng::Point(9, 0), 5), right);
    // No camp has room for 21, yet the answer is a camp and not null. The full one is both the
    // nearest and the first added.
    EXPECT_EQ(manager.getAvailableArmyCamp(eng::Point(0, 0), 21), full);
}

TEST_F(ZRMapObjectManagerTest, StorageSpreading)
{
    struct Case {
        unsigned current;
        unsigned maximum;
        unsigned hall;
        unsigned perStorage;
    };
    // The hall is served first, up to 1000, which is what a maximum of 9000 leaves beyond two
    // stores of 4000. From 5000 the remaining 4000 is split into 2000 each; 800 stays wholly in
    // the hall; 12000 is cut to the maximum, so each store is filled with 4000.
    const Case cases[] = {{5000, 9000, 1000, 2000}, {800, 9000, 800, 0}, {12000, 9000, 1000, 4000}};
    for (const Case& c : cases) {
        // A new manager and new buildings for each case keep the recorded calls at one per
        // building; the fixture's manager would collect the stores of earlier cases as well.
        ZRMapObjectManager local(ZRMapAreaSize(44, 44), 2);
        FakeStorage* hall = FakeStorage::create(ZR_BUILDING_HALL, 0);
        FakeStorage* one = FakeStorage::create(ZR_BUILDING_GOLD_STORAGE, 4000);
        FakeStorage* two = FakeStorage::create(ZR_BUILDING_GOLD_STORAGE, 4000);
        hall->setCoordinate(ZRMapCoordinate(5, 5));
        one->setCoordinate(ZRMapCoordinate(10, 5));
        two->setCoordinate(ZRMapCoordinate(15, 5));
        for (FakeStorage* building : {hall, one, two})
            local.addMapObject(building);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setMaxGoldStorage(c.maximum);
        store->setCurrentGold(c.current);

        local.reAssignStorage(ZR_BUILDING_GOLD_STORAGE);
        local.reAssignStorage(ZR_BUILDING_BARRACK);  // not a storage: nothing happens

        // Exactly one record also proves that the barrack call above reached no building.
        ASSERT_EQ(hall->stored_.size(), 1u) << c.current;
        EXPECT_EQ(hall->stored_[0], std::make_pair(static_cast<int>(ZR_BUILDING_GOLD_STORAGE), c.hall));
        for (FakeStorage* storage : {one, two}) {
            ASSERT_EQ(storage->stored_.size(), 1u);
            EXPECT_EQ(storage->stored_[0].second, c.perStorage) << c.current;
            EXPECT_EQ(storage->pictureUpdates_, 1);
        }
    }
}

TEST_F(ZRMapObjectManagerTest, BorderSurroundsBuildingsThatBlockTroops)
{
    manager.addMapObject(makeBuilding(ZR_BUILDING_HALL, 20, 20, 3, 3));
    manager.addMapObject(makeBuilding(ZR_BUILDING_BOMB, 5, 5, 1, 1));
    manager.addMapObject(makeBuilding(ZR_BUILDING_DECORATION_FIRST, 8, 8, 2, 2));
    manager.addMapObject(makeBuilding(ZR_BUILDING_OBSTACLE_FIRST, 30, 30, 2, 2));
    manager.updateBorderTiles();
    for (int x = 0; x < 44; ++x) {
        for (int y = 0; y < 44; ++y) {
            // The hall covers 20 to 22, so its border is the 5x5 block from 19 to 23, footprint
            // included. The bomb, the decoration and the obstacle leave their surroundings at 0.
            const bool expected = x >= 19 && x <= 23 && y >= 19 && y <= 23;
            EXPECT_EQ(manager.borderAt(ZRMapCoordinate(x, y)), expected ? 1 : 0) << x << "," << y;
        }
    }
}

TEST_F(ZRMapObjectManagerTest, BuildingAroundATile)
{
    manager.addMapObject(makeBuilding(ZR_BUILDING_OBSTACLE_FIRST, 10, 10, 1, 1));
    manager.addMapObject(makeBuilding(ZR_BUILDING_CANNON, 11, 11, 2, 2));
    manager.addMapObject(makeBuilding(ZR_BUILDING_HALL, 2, 2, 3, 3));
    struct Case {
        ZRMapCoordinate tile;
        bool around;
    };
    // Just the directly adjacent tiles matter: the hall's corner at (2, 2) is one step from (1, 1)
    // but two from (0, 0). An obstacle does not count as a building here, and the two grid corners
    // check that neighbours off the grid do no harm.
    const Case cases[] = {
        {{9, 9}, false},    // the obstacle is met first
        {{13, 13}, true},   // only the cannon
        {{20, 20}, false},  // nothing near
        {{1, 1}, true},     // next to the hall
        {{0, 0}, false},
        {{43, 43}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.hasBuildingAroundCoordinate(c.tile), c.around) << c.tile.x << "," << c.tile.y;
}

}  // namespace
