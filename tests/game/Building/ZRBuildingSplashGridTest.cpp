/*
 * Checks that the splash grid finds the same buildings, in the same order, as a plain walk over
 * the building lists. The walk is written out here as the reference, and a scatter of buildings is
 * compared against it for many centres and radii, before and after some are removed or made
 * inactive. Smaller tests pin down the centre formula, the order of hits, the inclusive radius and
 * removal. A grid is filled from the lists once, and each building that leaves a list afterwards
 * has to be removed from the grid as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Building/ZRBuildingSplashGrid.h"
#include "Building/ZRMapBuilding.h"
#include "Data/ZRTypes.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using Buildings = ZRBuildingSplashGrid::Buildings;
using Hits = std::vector<const ZRMapBuilding*>;

// Only the width chooses the kind: 1 gives a wall, anything else a cannon, whatever the height.
// The size is passed in freely, so it need not match the kind's configured size.
eng::RetainPtr<ZRMapBuilding> makeBuilding(int x, int y, unsigned w, unsigned h)
{
    ZRMapBuilding* building = ZRMapBuilding::create(w == 1 ? ZR_BUILDING_WALL : ZR_BUILDING_CANNON, 1, ZRMapAreaSize(w, h));
    building->setCoordinate(ZRMapCoordinate(x, y));
    return eng::RetainPtr<ZRMapBuilding>(building);
}

// What a walk of the lists hits: every active building of the first list, then of the second,
// whose centre is within the radius.
Hits walkedHits(const Buildings& first, const Buildings& second, const eng::Point& centre, float radius)
{
    Hits hits;
    for (const Buildings* list : {&first, &second}) {
        for (const eng::RetainPtr<ZRMapBuilding>& building : *list) {
            const eng::Point point = ZRBuildingSplashGrid::centreOf(*building);
            const float dx = point.x - centre.x;
            const float dy = point.y - centre.y;
            // The comparison is inclusive, and the active flag is read at the time of the walk.
            // The grid has to agree on both to return equal lists.
            if (building->getActive() && std::sqrt(dx * dx + dy * dy) <= radius)
                hits.push_back(building.get());
        }
    }
    return hits;
}

class ZRBuildingSplashGridTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The lists drop their references first, so that draining the pool can then let go of the
        // last ones.
        buildings.clear();
        walls.clear();
        eng::AutoreleasePool::current().drain();
    }

    Hits collected(const eng::Point& centre, float radius)
    {
        Buildings hits;
        grid.collect(centre, radius, hits);
        Hits found;
        for (const eng::RetainPtr<ZRMapBuilding>& building : hits)
            found.push_back(building.get());
        return found;
    }

    Buildings buildings;
    Buildings walls;
    ZRBuildingSplashGrid grid;
};

TEST_F(ZRBuildingSplashGridTest, TheCentreIsTheMiddleOfTheFirstAndLastTileCorners)
{
    struct Case {
        int x, y;
        unsigned w, h;
        eng::Point centre;
    };
    // Tiles are 100 units apart and each extra tile moves the centre by 50. For the 3 by 4
    // building at (10, 0), x is 1000 + 2 * 50 = 1100 and y is 0 + 3 * 50 = 150.
    const Case cases[] = {
        {3, 4, 1, 1, {300, 400}},
        {3, 4, 2, 2, {350, 450}},
        {10, 0, 3, 4, {1100, 150}},
        {-2, 5, 4, 1, {-50, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRBuildingSplashGrid::centreOf(*makeBuilding(c.x, c.y, c.w, c.h)), c.centre) << c.x << "," << c.y;
}

TEST_F(ZRBuildingSplashGridTest, HitsComeInListOrderWhateverTileTheyStandOn)
{
    // The first list's farthest building comes before the second list's nearer walls, and
    // within a list the later entry on the lower tile still comes later.
    buildings = {makeBuilding(11, 10, 2, 2), makeBuilding(9, 9, 2, 2), makeBuilding(10, 10, 1, 1)};
    walls = {makeBuilding(11, 10, 1, 1), makeBuilding(10, 11, 1, 1), makeBuilding(30, 30, 1, 1)};
    grid.fill({&buildings, &walls});
    EXPECT_EQ(grid.size(), 6u);

    // The first building's centre is (1150, 1050), about 158 away, so it is hit at 250 but not at
    // 100. Both near walls are exactly 100 away, and the last wall is far outside.
    EXPECT_EQ(collected(eng::Point(1000, 1000), 250),
              (Hits{buildings[0].get(), buildings[1].get(), buildings[2].get(), walls[0].get(), walls[1].get()}));
    // A reach of exactly the distance counts; a hair less does not.
    EXPECT_EQ(collected(eng::Point(1000, 1000), 100), (Hits{buildings[1].get(), buildings[2].get(), walls[0].get(), walls[1].get()}));
    EXPECT_EQ(collected(eng::Point(1000, 1000), 99.99f), (Hits{buildings[1].get(), buildings[2].get()}));
    // A negative radius hits nothing, not even the building whose centre is the very point asked
    // for.
    EXPECT_TRUE(collected(eng::Point(1000, 1000), -1).empty());
}

TEST_F(ZRBuildingSplashGridTest, AGridFilledFromScatteredBuildingsHitsWhatAWalkOfTheListsHits)
{
    // A fixed scatter of sizes and places, some on the same tiles, some off the map's corner.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, so the sequence repeats on every run. The result is
    // taken from the upper bits, as the low bits of such a generator repeat quickly, and lies
    // between 0 and range - 1.
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    for (int i = 0; i < 60; ++i) {
        const auto size = static_cast<unsigned>(2 + next(3));
        buildings.push_back(makeBuilding(next(44) - 2, next(44) - 2, size, size));
    }
    for (int i = 0; i < 120; ++i)
        walls.push_back(makeBuilding(next(44), next(44), 1, 1));
    grid.fill({&buildings, &walls});

    // Centres lie on multiples of 50, so whole radii meet the inclusive edge and 149.9 falls just
    // short of one. A radius of 0 hits only coinciding centres, and 1e9 takes in everything.
    const float radii[] = {0, 50, 100, 149.9f, 250, 350, 1000, 1e9f};
    auto expectWalk = [&](const char* when) {
        for (const eng::RetainPtr<ZRMapBuilding>& target : buildings) {
            const eng::Point centre = ZRBuildingSplashGrid::centreOf(*target);
            for (float radius : radii)
                ASSERT_EQ(collected(centre, radius), walkedHits(buildings, walls, centre, radius))
                    << when << ": radius " << radius << " around " << centre.x << "," << centre.y;
        }
    };
    expectWalk("all standing");

    // Some fall and leave the lists; others only stop being active.
    for (int i = 0; i < 20; ++i) {
        const std::size_t wall = static_cast<std::size_t>(next(static_cast<unsigned>(walls.size())));
        // The grid is told first, while the list still holds the building; after the erase the
        // reference passed here might no longer be valid.
        grid.remove(*walls[wall]);
        walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(wall));
    }
    for (int i = 0; i < 10; ++i)
        buildings[static_cast<std::size_t>(next(60))]->setActive(false);
    // Deactivated buildings still count: 60 buildings and the 100 walls left make 160. They are
    // passed over when hits are collected, not taken out of the grid.
    EXPECT_EQ(grid.size(), buildings.size() + walls.size());
    expectWalk("after falls");
}

TEST_F(ZRBuildingSplashGridTest, ARemovedBuildingIsNeverHitAgainAndAnEmptyGridHitsNothing)
{
    EXPECT_TRUE(collected(eng::Point(0, 0), 1e9f).empty());
    // Removing from a grid that was never filled must leave the size at 0 and not wrap an unsigned
    // count below it.
    grid.remove(*makeBuilding(1, 1, 1, 1));
    EXPECT_EQ(grid.size(), 0u);

    walls = {makeBuilding(5, 5, 1, 1), makeBuilding(6, 5, 1, 1)};
    grid.fill({&buildings, &walls});
    grid.remove(*walls[0]);
    EXPECT_EQ(grid.size(), 1u);
    EXPECT_EQ(collected(eng::Point(500, 500), 500), (Hits{walls[1].get()}));
    // Taking out a building the grid never filed changes nothing.
    grid.remove(*makeBuilding(6, 5, 1, 1));
    // The stranger stood on the same tile as the remaining wall, so removal has to go by the
    // building itself and not by its tile.
    EXPECT_EQ(collected(eng::Point(500, 500), 500), (Hits{walls[1].get()}));
}

} // namespace
