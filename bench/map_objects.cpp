/*
 * Times three calls of the map manager on a crowded 44 by 44 map: an area query, a placement check
 * and the border update. Each benchmark builds its own base before its timed loop, so filling the
 * map is not measured. The query and the placement check take their position from a running
 * counter, which sweeps the 1936 tiles column by column and then starts over.
 */
#include <benchmark/benchmark.h>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// A full base: 100 buildings of 2x2 tiles in a grid and 250 walls, with one unit on every
// other tile of the buildable region.
class FullBase {
public:
    FullBase()
    {
        int placed = 0;
        for (int x = 2; x + 1 < 42 && placed < 100; x += 4) {
            for (int y = 2; y + 1 < 42 && placed < 100; y += 4, ++placed)
                add(ZRMapBuilding::create(ZR_BUILDING_CANNON, 1, ZRMapAreaSize(2, 2)), x, y);
        }
        // Walls start at y 4, the first row past the two rows of a building, and keep the same
        // step of 4, so no wall shares a tile with a building. At 10 walls for each x, the 250
        // fill x 2 to 26.
        int walls = 0;
        for (int x = 2; x < 42 && walls < 250; ++x) {
            for (int y = 4; y < 42 && walls < 250; y += 4, ++walls)
                add(ZRMapBuilding::create(ZR_BUILDING_WALL, 1, ZRMapAreaSize(1, 1)), x, y);
        }
        for (int x = 2; x < 42; x += 2) {
            for (int y = 2; y < 42; y += 2) {
                auto* unit = new ZRMapObject();
                unit->setTypeCode(ZR_NPC_INFANTRY);
                unit->setCoordinate(ZRMapCoordinate(x, y));
                manager.addMapObject(unit);
                unit->release();
            }
        }
        probe = ZRMapBuilding::create(ZR_BUILDING_HALL, 1, ZRMapAreaSize(3, 3));
        // The probe is not added to the manager, so this reference is what carries it through the
        // drain below. The destructor gives it back.
        probe->retain();
        eng::AutoreleasePool::current().drain();
    }
    ~FullBase() { probe->release(); }

    ZRMapObjectManager manager{ZRMapAreaSize(44, 44), 2};
    ZRMapBuilding* probe = nullptr;

private:
    void add(ZRMapBuilding* building, int x, int y)
    {
        building->setCoordinate(ZRMapCoordinate(x, y));
        manager.addMapObject(building);
    }
};

void BM_SplashAreaQuery(benchmark::State& state)
{
    FullBase base;
    int i = 0;
    for (auto _ : state) {
        const int x = i % 44;
        const int y = (i / 44) % 44;
        ++i;
        // Near the edges the window leaves the grid: x 0 gives a start of -5, and x 43 covers 38
        // to 47.
        eng::Array* found = base.manager.mapObjectByTypeInMapArea(ZR_MAP_OBJECT_NPC, ZRMapArea(x - 5, y - 5, 10, 10));
        benchmark::DoNotOptimize(found->count());
        // Draining inside the loop keeps autoreleased objects from piling up over a long run, and
        // spreads the cost of a drain over 256 queries.
        if (i % 256 == 0)
            eng::AutoreleasePool::current().drain();
    }
    eng::AutoreleasePool::current().drain();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplashAreaQuery);

void BM_PlacementCheck(benchmark::State& state)
{
    FullBase base;
    int i = 0;
    for (auto _ : state) {
        const ZRMapArea area(i % 44, (i / 44) % 44, 3, 3);
        ++i;
        benchmark::DoNotOptimize(base.manager.canPlaceBuildingInArea(base.probe, area));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlacementCheck);

void BM_NoDeployBorder(benchmark::State& state)
{
    FullBase base;
    for (auto _ : state)
        base.manager.updateBorderTiles();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoDeployBorder);

}  // namespace

BENCHMARK_MAIN();
