// Path searches on the 44 by 44 base grid with the home base's step rules.
#include <benchmark/benchmark.h>

#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "tests/support/HomePathRules.h"

namespace {

// Buildings of 3 by 3 (inner tile blocked) every 6 tiles and a wall ring round the middle.
void buildBase(ZRPathFinder& finder)
{
    for (int x = 2; x < 42; x += 6) {
        for (int y = 2; y < 42; y += 6)
            finder.getTile(x + 1, y + 1)->blocked = true;
    }
    for (int i = 12; i <= 32; ++i) {
        for (ZRPathTile* tile : {finder.getTile(i, 12), finder.getTile(i, 32), finder.getTile(12, i), finder.getTile(32, i)})
            tile->extraCost = 70;
    }
}

void BM_CornerToCornerOpen(benchmark::State& state)
{
    ZRPathFinder finder(44, 44);
    HomePathRules rules(finder);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.findPath(0, 0, 43, 43));
}
BENCHMARK(BM_CornerToCornerOpen);

void BM_IntoTheWalledBase(benchmark::State& state)
{
    ZRPathFinder finder(44, 44);
    HomePathRules rules(finder);
    buildBase(finder);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.findPath(0, 22, 22, 22));
}
BENCHMARK(BM_IntoTheWalledBase);

// The worst case: the goal is walled in, so every reachable tile is expanded.
void BM_UnreachableGoal(benchmark::State& state)
{
    ZRPathFinder finder(44, 44);
    HomePathRules rules(finder);
    for (int x = 29; x <= 31; ++x) {
        for (int y = 29; y <= 31; ++y) {
            if (x != 30 || y != 30)
                finder.getTile(x, y)->blocked = true;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.findPath(0, 0, 30, 30));
}
BENCHMARK(BM_UnreachableGoal);

} // namespace

BENCHMARK_MAIN();
