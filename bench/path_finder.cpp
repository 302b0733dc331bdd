// Path searches on the 44 by 44 base grid with the home base's step rules, each case beside the
// plain sorted-list search it must match, on the same marks.
#include <benchmark/benchmark.h>

#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "tests/support/HomePathRules.h"
#include "tests/support/LiteralPathFinder.h"

namespace {

// Buildings of 3 by 3 (inner tile blocked) every 6 tiles and a wall ring round the middle.
template <typename Finder>
void markWalledBase(Finder& finder)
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

// The goal (30, 30) walled in on all eight sides, so every reachable tile is expanded.
template <typename Finder>
void markUnreachableGoal(Finder& finder)
{
    for (int x = 29; x <= 31; ++x) {
        for (int y = 29; y <= 31; ++y) {
            if (x != 30 || y != 30)
                finder.getTile(x, y)->blocked = true;
        }
    }
}

// Rings of blocked tiles round the middle, each with one gap on alternating sides: the way in
// winds round every ring.
template <typename Finder>
void markRings(Finder& finder)
{
    for (int ring = 2; ring <= 20; ring += 3) {
        const int low = ring;
        const int high = 43 - ring;
        const int gap = (ring / 3) % 2 == 0 ? low + 1 : high - 1;
        for (int i = low; i <= high; ++i) {
            for (ZRPathTile* tile : {finder.getTile(i, low), finder.getTile(i, high), finder.getTile(low, i), finder.getTile(high, i)})
                tile->blocked = true;
        }
        finder.getTile(gap, low)->blocked = false;
        finder.getTile(high, gap)->blocked = false;
    }
}

template <typename Finder>
void markNothing(Finder&)
{
}

struct Search {
    int x1, y1, x2, y2;
};

template <typename Mark>
void searchWithFinder(benchmark::State& state, Mark mark, Search search)
{
    ZRPathFinder finder(44, 44);
    HomePathRules rules(finder);
    mark(finder);
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<ZRPathTile*> path = finder.findPath(search.x1, search.y1, search.x2, search.y2);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path_tiles"] = static_cast<double>(length);
}

template <typename Mark>
void searchWithLiteral(benchmark::State& state, Mark mark, Search search)
{
    LiteralPathFinder finder(44, 44);
    mark(finder);
    std::size_t length = 0;
    for (auto _ : state) {
        const auto path = finder.findPath(search.x1, search.y1, search.x2, search.y2);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path_tiles"] = static_cast<double>(length);
}

#define PATH_CASE(name, mark, ...)                                                                    \
    BENCHMARK_CAPTURE(searchWithFinder, name, mark<ZRPathFinder>, Search{__VA_ARGS__});               \
    BENCHMARK_CAPTURE(searchWithLiteral, name, mark<LiteralPathFinder>, Search{__VA_ARGS__})

PATH_CASE(corner_to_corner_open, markNothing, 0, 0, 43, 43);
PATH_CASE(into_the_walled_base, markWalledBase, 0, 22, 22, 22);
PATH_CASE(unreachable_goal, markUnreachableGoal, 0, 0, 30, 30);
PATH_CASE(round_the_rings, markRings, 0, 0, 22, 22);

} // namespace

BENCHMARK_MAIN();
