#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Map/ZRPathFinderDelegate.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "tests/support/HomePathRules.h"
#include "tests/support/LiteralPathFinder.h"

namespace {

// "x,y x,y ..." of a path.
std::string describe(const std::vector<ZRPathTile*>& path)
{
    std::string text;
    for (const ZRPathTile* tile : path)
        text += (text.empty() ? "" : " ") + std::to_string(tile->x) + "," + std::to_string(tile->y);
    return text;
}

void block(ZRPathFinder& finder, int x, int y)
{
    finder.getTile(x, y)->blocked = true;
}

// Every step goes to a neighbouring tile that may be entered.
void expectWalkable(const std::vector<ZRPathTile*>& path, int startX, int startY)
{
    int x = startX;
    int y = startY;
    for (const ZRPathTile* tile : path) {
        EXPECT_FALSE(tile->blocked) << tile->x << "," << tile->y;
        EXPECT_LE(std::abs(tile->x - x), 1);
        EXPECT_LE(std::abs(tile->y - y), 1);
        x = tile->x;
        y = tile->y;
    }
}

} // namespace

TEST(ZRPathFinderTest, TilesOutsideTheGridAreNullAndGiveNoPath)
{
    ZRPathFinder finder(44, 44);
    HomePathRules owner(finder);
    const int outside[][2] = {{-1, 0}, {0, -1}, {44, 0}, {0, 44}, {44, 44}};
    for (const auto& tile : outside) {
        EXPECT_EQ(finder.getTile(tile[0], tile[1]), nullptr) << tile[0] << "," << tile[1];
        EXPECT_TRUE(finder.findPath(0, 0, tile[0], tile[1]).empty());
        EXPECT_TRUE(finder.findPath(tile[0], tile[1], 5, 5).empty());
    }
    const ZRPathTile* corner = finder.getTile(43, 43);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->x, 43);
    EXPECT_EQ(corner->y, 43);
}

TEST(ZRPathFinderTest, WithoutADelegateNothingIsFound)
{
    ZRPathFinder finder(8, 8);
    EXPECT_TRUE(finder.findPath(0, 0, 3, 0).empty());
}

TEST(ZRPathFinderTest, OpenGroundGivesTheStraightLineFromTheTileAfterTheStart)
{
    ZRPathFinder finder(10, 10);
    HomePathRules owner(finder);
    struct Case {
        int fromX, fromY, toX, toY;
        const char* path;
    };
    const Case cases[] = {
        {1, 1, 4, 1, "2,1 3,1 4,1"},
        {4, 6, 4, 3, "4,5 4,4 4,3"},
        {0, 0, 3, 3, "1,1 2,2 3,3"},
        {2, 2, 3, 2, "3,2"},
        {5, 5, 5, 5, "5,5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(finder.findPath(c.fromX, c.fromY, c.toX, c.toY)), c.path)
            << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY;
    }
}

TEST(ZRPathFinderTest, AWallOfBlockedTilesIsWalkedAroundThroughItsGap)
{
    // Column 3 is blocked from row 0 to row 5; the way round is row 6.
    ZRPathFinder finder(8, 8);
    HomePathRules owner(finder);
    for (int y = 0; y <= 5; ++y)
        block(finder, 3, y);

    const std::vector<ZRPathTile*> path = finder.findPath(1, 2, 5, 2);
    ASSERT_FALSE(path.empty());
    expectWalkable(path, 1, 2);
    EXPECT_EQ(path.back(), finder.getTile(5, 2));
    bool throughGap = false;
    for (const ZRPathTile* tile : path)
        throughGap = throughGap || (tile->x == 3 && tile->y == 6);
    EXPECT_TRUE(throughGap) << describe(path);
    // Down four diagonals' worth and back: 2 + 4 + 2 steps, no longer.
    EXPECT_EQ(path.size(), 8u) << describe(path);
}

TEST(ZRPathFinderTest, AGoalThatCannotBeReachedGivesAnEmptyPath)
{
    ZRPathFinder finder(8, 8);
    HomePathRules owner(finder);
    // The goal (5, 5) walled in on all eight sides.
    for (int x = 4; x <= 6; ++x) {
        for (int y = 4; y <= 6; ++y) {
            if (x != 5 || y != 5)
                block(finder, x, y);
        }
    }
    EXPECT_TRUE(finder.findPath(0, 0, 5, 5).empty());
    // A blocked goal is never offered as a neighbour either.
    EXPECT_TRUE(finder.findPath(0, 0, 4, 4).empty());
}

TEST(ZRPathFinderTest, AWallTileIsCrossedOnlyWhenTheDetourCostsMore)
{
    // A wall line down column 4 from the top edge: the detour round its lower end grows with
    // its length, while crossing always costs the wall's extra 70.
    struct Case {
        int wallFrom, wallTo;
        bool crosses;
    };
    const Case cases[] = {{0, 5, false}, {0, 15, true}};
    for (const Case& c : cases) {
        ZRPathFinder finder(20, 20);
        HomePathRules owner(finder);
        for (int y = c.wallFrom; y <= c.wallTo; ++y)
            finder.getTile(4, y)->extraCost = 70;
        const std::vector<ZRPathTile*> path = finder.findPath(2, 4, 6, 4);
        ASSERT_FALSE(path.empty());
        bool crossed = false;
        for (const ZRPathTile* tile : path)
            crossed = crossed || tile->extraCost > 0;
        EXPECT_EQ(crossed, c.crosses) << describe(path);
    }
}

TEST(ZRPathFinderTest, ASecondSearchDoesNotDependOnTheFirst)
{
    ZRPathFinder finder(12, 12);
    HomePathRules owner(finder);
    for (int y = 0; y <= 8; ++y)
        block(finder, 6, y);
    const std::string first = describe(finder.findPath(2, 2, 9, 2));
    finder.findPath(11, 11, 0, 0);
    EXPECT_EQ(describe(finder.findPath(2, 2, 9, 2)), first);
    // Marks stay as the owner set them.
    EXPECT_TRUE(finder.getTile(6, 0)->blocked);
}

TEST(ZRPathFinderTest, TiesResolveTheSameWayOnEveryRun)
{
    // Two equal routes round a single blocked tile: the neighbour order and the newest-first
    // rule of equal f pick one, always the same.
    ZRPathFinder finder(5, 5);
    HomePathRules owner(finder);
    block(finder, 2, 2);
    const std::string path = describe(finder.findPath(2, 0, 2, 4));
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(describe(finder.findPath(2, 0, 2, 4)), path);
    EXPECT_EQ(path.substr(path.size() - 3), "2,4");
}

namespace {

// Who walks the random bases: the rule the owner gives, the type code its walls carry, and the
// share (in percent) of tiles whose corners are closed.
struct Walk {
    ZRPathStepRule rule;
    unsigned wallType = 0;
    int closedShare = 0;
};

// An owner whose every walker walks by one rule.
class OneRuleOwner : public ZRPathFinderDelegate {
public:
    OneRuleOwner(ZRPathFinder& finder, const ZRPathStepRule& rule) : rule_(rule) { finder.setDelegate(this); }
    ZRPathStepRule stepRuleOf(int) override { return rule_; }

private:
    ZRPathStepRule rule_;
};

// On random bases with blocked tiles and walls of the given cost, the finder and the list
// sorted by linear insertion give the same path tile for tile.
void expectTheSortedListsPaths(int wallCost, int bases, unsigned seed, const Walk& walk = Walk())
{
    constexpr int kSize = 44;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, kSize - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    int found = 0;
    for (int base = 0; base < bases; ++base) {
        ZRPathFinder finder(kSize, kSize);
        OneRuleOwner owner(finder, walk.rule);
        LiteralPathFinder literal(kSize, kSize);
        literal.setStepRule(walk.rule);
        const int blockedShare = base % 30;
        const int wallShare = base % 25;
        for (int x = 0; x < kSize; ++x) {
            for (int y = 0; y < kSize; ++y) {
                const int roll = percent(random);
                const bool blocked = roll < blockedShare;
                const int extraCost = !blocked && roll < blockedShare + wallShare ? wallCost : 0;
                const bool closed = walk.closedShare > 0 && percent(random) < walk.closedShare;
                for (ZRPathTile* tile : {finder.getTile(x, y), literal.getTile(x, y)}) {
                    tile->blocked = blocked;
                    tile->extraCost = extraCost;
                    tile->objectType = extraCost > 0 ? walk.wallType : 0;
                    tile->cornersClosed = closed;
                }
            }
        }
        const int x1 = coordinate(random), y1 = coordinate(random);
        const int x2 = coordinate(random), y2 = coordinate(random);
        std::vector<std::pair<int, int>> path;
        for (const ZRPathTile* tile : finder.findPath(x1, y1, x2, y2))
            path.emplace_back(tile->x, tile->y);
        ASSERT_EQ(path, literal.findPath(x1, y1, x2, y2))
            << "base " << base << ": " << x1 << "," << y1 << " to " << x2 << "," << y2;
        found += path.empty() ? 0 : 1;
    }
    // Most bases are open enough to cross; the comparison must not be between empty paths only.
    EXPECT_GT(found, bases / 2);
}

} // namespace

// The finder's open list must expand tiles in exactly the order of a list sorted by linear
// insertion, or battles would stop replaying.
TEST(ZRPathFinderTest, MatchesThePlainSortedListSearchOnRandomBases)
{
    expectTheSortedListsPaths(70, 2000, 20261227);
}

// Walls dear enough that a search's costs run thousands past its first estimate: those tiles
// wait outside the open list's stacks, and the order must still be the sorted list's.
TEST(ZRPathFinderTest, MatchesThePlainSortedListSearchWhereWallsCostThousands)
{
    expectTheSortedListsPaths(5000, 400, 20261228);
}

// The battle's rules: corners closed round buildings, and walkers who pay no wall's extra
// cost (fliers) or none on walls of their own type (wall breakers), beside one who pays all.
TEST(ZRPathFinderTest, MatchesThePlainSortedListSearchUnderEveryWalkersRule)
{
    constexpr unsigned kWall = 7;
    const struct {
        bool paysExtraCost;
        unsigned freeObjectType;
    } walkers[] = {{true, 0}, {false, 0}, {true, kWall}};
    unsigned seed = 20261229;
    for (const auto& walker : walkers) {
        Walk walk;
        walk.rule.paysExtraCost = walker.paysExtraCost;
        walk.rule.freeObjectType = walker.freeObjectType;
        walk.wallType = kWall;
        walk.closedShare = 35;
        SCOPED_TRACE(std::to_string(walker.paysExtraCost) + " " + std::to_string(walker.freeObjectType));
        expectTheSortedListsPaths(70, 600, seed++, walk);
    }
}
