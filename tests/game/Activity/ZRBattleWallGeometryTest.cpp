/*
 * Checks the wall geometry of a battle on a 44 by 44 grid: which tiles lie under a point, which
 * wall stands on a straight road, and whether a wall shields what is behind it from a troop. The
 * fixture marks walls straight on the path finder's tiles, and the geometry, built once on that
 * grid, has to see each later mark. Tests that run many layouts therefore wipe the grid before
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Activity/ZRBattleWallGeometry.h"
#include "Data/ZRTypes.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "tests/support/LogCapture.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// A battle grid marked by hand: walls where the test puts them, nothing else.
class ZRBattleWallGeometryTest : public ::testing::Test {
protected:
    ZRBattleWallGeometryTest() : grid_(44, 44), geometry_(grid_) {}

    // The tile is used without a null check, so x and y must lie in 0 to 43.
    void wall(int x, int y) { grid_.getTile(x, y)->objectType = ZR_BUILDING_WALL; }
    void walls(const Tiles& tiles)
    {
        for (const auto& [x, y] : tiles)
            wall(x, y);
    }
    const ZRPathTile& tile(int x, int y) const { return *grid_.getTile(x, y); }
    // Keeps the order of the tiles, as comparing two Tiles compares their order too.
    static Tiles positions(const std::vector<const ZRPathTile*>& tiles)
    {
        Tiles result;
        for (const ZRPathTile* each : tiles)
            result.emplace_back(each->x, each->y);
        return result;
    }
    // Turns a null result into an empty list, so that a case expecting no wall can be written as
    // {}.
    Tiles wallOnRoad(int x1, int y1, int x2, int y2) const
    {
        const ZRPathTile* found = geometry_.getWallOnRoad(x1, y1, x2, y2);
        return found ? Tiles{{found->x, found->y}} : Tiles{};
    }

    // Must stay declared before geometry_: members are built in the order of declaration, and
    // geometry_ is constructed from the grid.
    ZRPathFinder grid_;
    ZRBattleWallGeometry geometry_;
};

struct PointCase {
    float x;
    float y;
    Tiles tiles;
};

TEST_F(ZRBattleWallGeometryTest, TheTilesUnderAPointDependOnWhichCoordinatesAreWhole)
{
    // A whole coordinate lies on the border of two tiles and takes in both: x = 3.0 gives columns
    // 2 and 3, x = 3.5 column 3 alone. Where four tiles meet, both columns of the smaller y come
    // first. At x = 44.0 the columns would be 43 and 44, and only 43 is on the grid.
    const std::vector<PointCase> cases = {
        {3.0f, 4.0f, {{2, 3}, {3, 3}, {2, 4}, {3, 4}}},
        {3.0f, 4.5f, {{2, 4}, {3, 4}}},
        {3.5f, 4.0f, {{3, 3}, {3, 4}}},
        {3.5f, 4.75f, {{3, 4}}},
        // Off the grid's edge only the tiles inside remain.
        {0.0f, 0.0f, {{0, 0}}},
        {44.0f, 10.5f, {{43, 10}}},
        {50.5f, 10.5f, {}},
    };
    for (const PointCase& each : cases)
        EXPECT_EQ(positions(geometry_.getTilesUnderPoint(each.x, each.y)), each.tiles) << each.x << ", " << each.y;
}

TEST_F(ZRBattleWallGeometryTest, TheLineFunctionGivesYAtXOrXAtYAndRefusesADegenerateCase)
{
    const eng::Point a(1.5f, 2.5f);
    const eng::Point b(5.5f, 4.5f);
    // The line climbs 2 over a width of 4, so at x = 3.5 it is at 2.5 + (3.5 - 1.5) / 2 = 3.5. The
    // third argument 0 asks for y at a given x, 1 for x at a given y.
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, b, 0, 3.5f), 3.5f);
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, b, 1, 3.5f), 3.5f);
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, b, 0, 5.5f), 4.5f);
    // A level line has one y for every x and an upright one has one x for every y, so these two
    // questions still have an answer.
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, eng::Point(7.5f, 2.5f), 0, 4.0f), 2.5f);
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, eng::Point(1.5f, 9.5f), 1, 4.0f), 1.5f);

    LogCapture log;
    // An upright line has no single y at a given x. The result is then 0, which could also be a
    // real coordinate, so only the logged error tells the two apart.
    EXPECT_FLOAT_EQ(ZRBattleWallGeometry::getValueByLineFunc(a, eng::Point(1.5f, 9.5f), 0, 4.0f), 0.0f);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("遍历方式出错～"), std::string::npos);
}

struct RoadCase {
    const char* name;
    Tiles walls;
    int x1, y1, x2, y2;
    // Empty when no wall is to be found, otherwise the single tile expected.
    Tiles found;
};

TEST_F(ZRBattleWallGeometryTest, TheRoadIsSampledOnceATileFromTheSmallerEnd)
{
    // Along a row the samples are the first tile's centre, then each border up to the last
    // tile: x = 2.5, 3, 4, 5, 6 for the road from (2, 5) to (6, 5).
    const std::vector<RoadCase> cases = {
        {"one tile", {{4, 5}}, 4, 5, 4, 5, {}},
        {"no wall", {{4, 9}}, 2, 5, 6, 5, {}},
        {"the start tile", {{2, 5}}, 2, 5, 6, 5, {{2, 5}}},
        {"the last tile, at its border", {{6, 5}}, 2, 5, 6, 5, {{6, 5}}},
        {"behind the start", {{1, 5}}, 2, 5, 6, 5, {}},
        {"beyond the goal", {{7, 5}}, 2, 5, 6, 5, {}},
        {"the nearer of two", {{5, 5}, {3, 5}}, 2, 5, 6, 5, {{3, 5}}},
        // The sampling starts from the smaller end whichever way the troop looks.
        {"the nearer to the smaller end", {{5, 5}, {3, 5}}, 6, 5, 2, 5, {{3, 5}}},
        {"a column", {{8, 12}}, 8, 10, 8, 14, {{8, 12}}},
        // From (2, 2) to (8, 5): y = 2.5 + (x - 2.5) / 2; at x = 5 the road is at 3.75.
        {"a slope", {{5, 3}}, 2, 2, 8, 5, {{5, 3}}},
        {"a slope, the first tile of a sample first", {{5, 3}, {4, 3}}, 2, 2, 8, 5, {{4, 3}}},
        {"a slope missed", {{5, 5}}, 2, 2, 8, 5, {}},
        {"a diagonal crosses corners", {{5, 4}}, 2, 2, 6, 6, {{5, 4}}},
    };
    for (const RoadCase& each : cases) {
        // All cases share one grid; a wall left from the case before could be found on this road.
        for (int x = 0; x < 44; ++x)
            for (int y = 0; y < 44; ++y)
                grid_.getTile(x, y)->objectType = 0;
        walls(each.walls);
        // In the diagonal case the road passes the corner (5, 5), where the tiles (4, 4), (5, 4),
        // (4, 5) and (5, 5) meet, so the wall on (5, 4) is found although the road only touches
        // it.
        EXPECT_EQ(wallOnRoad(each.x1, each.y1, each.x2, each.y2), each.found) << each.name;
    }
}

struct ShieldCase {
    const char* name;
    Tiles walls;
    ZRMapCoordinate troop;
    // The cases where the wall is a corner expect it to shield as well; a run can shield without a
    // corner.
    bool corner;
    bool shielding;
};

// For a troop at (10, 20) the column x = 20 lies across its view. The cases expect a shield with
// two more walls on both sides of (20, 20), as in 18 to 22. With 17 to 21 there is just one on the
// far side, which is enough only if the end bends away from the troop, to (21, 21). Rows follow
// the same rule with x and y exchanged.
TEST_F(ZRBattleWallGeometryTest, CornersAndRunsOfFiveAcrossTheTroopsSideShield)
{
    // The wall looked at is (20, 20) in every case.
    const std::vector<ShieldCase> cases = {
        {"a corner bending away", {{20, 20}, {21, 20}, {20, 21}}, {10, 12}, true, true},
        {"a corner bending away from a troop beyond it", {{20, 20}, {19, 20}, {20, 19}}, {30, 28}, true, true},
        {"a corner bending toward the troop", {{20, 20}, {21, 20}, {20, 21}}, {30, 28}, false, false},
        {"a lone wall", {{20, 20}}, {10, 20}, false, false},
        {"a column of five centred on it", {{20, 18}, {20, 19}, {20, 20}, {20, 21}, {20, 22}}, {10, 20}, false, true},
        {"a column of five ending one past it", {{20, 17}, {20, 18}, {20, 19}, {20, 20}, {20, 21}}, {10, 20}, false,
         false},
        {"the same with its end bending away", {{20, 17}, {20, 18}, {20, 19}, {20, 20}, {20, 21}, {21, 21}}, {10, 20},
         false, true},
        {"the same run of six", {{20, 17}, {20, 18}, {20, 19}, {20, 20}, {20, 21}, {20, 22}}, {10, 20}, false, true},
        {"a column of five starting one before it", {{20, 19}, {20, 20}, {20, 21}, {20, 22}, {20, 23}}, {10, 20}, false,
         false},
        {"the same with its start bending away", {{20, 19}, {20, 20}, {20, 21}, {20, 22}, {20, 23}, {21, 19}}, {10, 20},
         false, true},
        {"five ending at it", {{20, 16}, {20, 17}, {20, 18}, {20, 19}, {20, 20}}, {10, 20}, false, false},
        {"a column seen along its own line", {{20, 18}, {20, 19}, {20, 20}, {20, 21}, {20, 22}}, {20, 5}, false, false},
        {"a row of five centred on it", {{18, 20}, {19, 20}, {20, 20}, {21, 20}, {22, 20}}, {20, 10}, false, true},
        {"a row ending one past it, its end bending away", {{17, 20}, {18, 20}, {19, 20}, {20, 20}, {21, 20}, {21, 21}},
         {20, 10}, false, true},
        {"a row starting one before it, its start bending away", {{19, 20}, {20, 20}, {21, 20}, {22, 20}, {23, 20}, {19, 19}},
         {20, 30}, false, true},
    };
    for (const ShieldCase& each : cases) {
        for (int x = 0; x < 44; ++x)
            for (int y = 0; y < 44; ++y)
                grid_.getTile(x, y)->objectType = 0;
        walls(each.walls);
        EXPECT_EQ(geometry_.isCornerWall(tile(20, 20), each.troop), each.corner) << each.name;
        // Asked about the same tile and troop as the corner check, so each layout tests both
        // answers together.
        EXPECT_EQ(geometry_.isProtectedBuild(tile(20, 20), each.troop), each.shielding) << each.name;
    }
}

TEST_F(ZRBattleWallGeometryTest, APositionOffTheGridIsNeverAWall)
{
    walls({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(geometry_.isWallTile(0, 0));
    EXPECT_FALSE(geometry_.isWallTile(-1, 0));
    EXPECT_FALSE(geometry_.isWallTile(0, 44));
    // Seen from inside the grid, the arms that would bend away from the troop lie off it.
    EXPECT_FALSE(geometry_.isCornerWall(tile(0, 0), ZRMapCoordinate(5, 5)));
    // A run centred on (0, 0) would need walls at -1 and -2, which count as no wall.
    EXPECT_FALSE(geometry_.isProtectedBuild(tile(0, 0), ZRMapCoordinate(5, 5)));
}

}  // namespace
