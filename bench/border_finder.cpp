#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Map/ZRBorderFinder.h"
#include "Map/ZRMapArea.h"
#include "Map/ZRMapHelpers.h"
#include "Map/ZRTileArray.h"

namespace {

constexpr unsigned int kGrid = 44;
constexpr int kMargin = 2;

struct Tiles {
    Tiles() : table(new2DArray(kGrid, kGrid, 1)) {}
    ~Tiles() { delete2DArray(kGrid, table); }
    Tiles(const Tiles&) = delete;
    Tiles& operator=(const Tiles&) = delete;
    unsigned char& at(int x, int y) { return static_cast<unsigned char*>(table[x])[y]; }
    void** table;
};

// A base of `buildings` buildings (a 4x4 hall, then 3x3 and 2x2 ones in turn) and `walls` wall
// tiles, placed without overlap in the buildable region, with each building's area grown by
// one tile as the no-deploy zone is. Pieces that find no free place are left out.
void markBase(Tiles& border, int buildings, int walls)
{
    Tiles occupied;
    std::mt19937 random(2024);
    std::vector<int> sizes = {4};
    for (int i = 1; i < buildings; ++i)
        sizes.push_back(i % 3 == 0 ? 2 : 3);
    sizes.insert(sizes.end(), walls, 1);
    for (int size : sizes) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int span = static_cast<int>(kGrid) - 2 * kMargin - size + 1;
            const int x = kMargin + static_cast<int>(random() % span);
            const int y = kMargin + static_cast<int>(random() % span);
            bool free = true;
            for (int i = x; i < x + size && free; ++i) {
                for (int j = y; j < y + size && free; ++j)
                    free = occupied.at(i, j) == 0;
            }
            if (!free)
                continue;
            const int last = static_cast<int>(kGrid) - 1;
            const int sx = CLAMP_A_BETWEEN_B_AND_C(x - 1, 0, last);
            const int sy = CLAMP_A_BETWEEN_B_AND_C(y - 1, 0, last);
            const int ex = CLAMP_A_BETWEEN_B_AND_C(sx + size + 2, 0, last);
            const int ey = CLAMP_A_BETWEEN_B_AND_C(sy + size + 2, 0, last);
            for (int i = x; i < x + size; ++i) {
                for (int j = y; j < y + size; ++j)
                    occupied.at(i, j) = 1;
            }
            for (int i = sx; i < ex; ++i) {
                for (int j = sy; j < ey; ++j)
                    border.at(i, j) = 1;
            }
            break;
        }
    }
}

void traceEachIteration(benchmark::State& state, Tiles& border)
{
    for (auto _ : state) {
        ZRBorderFinder finder;
        finder.findBorder(border.table, ZRMapAreaSize(kGrid, kGrid));
        benchmark::DoNotOptimize(finder.getResult().data());
    }
}

void BM_TraceBaseBorder(benchmark::State& state)
{
    Tiles border;
    markBase(border, 1 + 30 + 20, 29);
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceBaseBorder);

// The biggest base the game builds: 100 buildings and 250 wall tiles.
void BM_TraceFullBase(benchmark::State& state)
{
    Tiles border;
    markBase(border, 100, 250);
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceFullBase);

// One-tile corridors snaking over the whole map: the deepest walk there is.
void BM_TraceSnake(benchmark::State& state)
{
    Tiles border;
    for (int x = 0; x < static_cast<int>(kGrid); x += 2) {
        for (int y = 0; y < static_cast<int>(kGrid); ++y)
            border.at(x, y) = 1;
        border.at(x + 1, (x / 2) % 2 == 0 ? kGrid - 1 : 0) = 1;
    }
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceSnake);

// A spine along the bottom with one-tile teeth on every other column.
void BM_TraceComb(benchmark::State& state)
{
    Tiles border;
    for (int x = 0; x < static_cast<int>(kGrid); ++x) {
        border.at(x, 0) = 1;
        if (x % 2 == 0) {
            for (int y = 1; y < static_cast<int>(kGrid) - 1; ++y)
                border.at(x, y) = 1;
        }
    }
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceComb);

// A one-tile square spiral winding in to the centre.
void BM_TraceSpiral(benchmark::State& state)
{
    Tiles border;
    int low = 0;
    int high = static_cast<int>(kGrid) - 1;
    while (low < high) {
        for (int i = low; i <= high; ++i) {
            border.at(i, low) = 1;
            border.at(high, i) = 1;
            border.at(i, high) = 1;
        }
        for (int i = low + 2; i <= high; ++i)
            border.at(low, i) = 1;
        if (low + 2 <= high)
            border.at(low + 1, low + 2) = 1;
        low += 2;
        high -= 2;
    }
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceSpiral);

// Every other tile marked: hundreds of outlines that meet only at corners.
void BM_TraceCheckerboard(benchmark::State& state)
{
    Tiles border;
    for (int x = 0; x < static_cast<int>(kGrid); ++x) {
        for (int y = 0; y < static_cast<int>(kGrid); ++y)
            border.at(x, y) = (x + y) % 2 == 0 ? 1 : 0;
    }
    traceEachIteration(state, border);
}
BENCHMARK(BM_TraceCheckerboard);

} // namespace

BENCHMARK_MAIN();
