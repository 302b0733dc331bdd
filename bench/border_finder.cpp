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

// A base of 80 buildings (a 4x4 hall, 30 of 3x3, 20 of 2x2 and 29 wall tiles) placed
// without overlap in the buildable region, with each building's area grown by one tile as
// the no-deploy zone is.
void markBase(Tiles& border)
{
    Tiles occupied;
    std::mt19937 random(2024);
    std::vector<int> sizes = {4};
    sizes.insert(sizes.end(), 30, 3);
    sizes.insert(sizes.end(), 20, 2);
    sizes.insert(sizes.end(), 29, 1);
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

void BM_TraceBaseBorder(benchmark::State& state)
{
    Tiles border;
    markBase(border);
    for (auto _ : state) {
        ZRBorderFinder finder;
        finder.findBorder(border.table, ZRMapAreaSize(kGrid, kGrid));
        benchmark::DoNotOptimize(finder.getResult().data());
    }
}
BENCHMARK(BM_TraceBaseBorder);

// One-tile corridors snaking over the whole map: the deepest walk there is.
void BM_TraceSnake(benchmark::State& state)
{
    Tiles border;
    for (int x = 0; x < static_cast<int>(kGrid); x += 2) {
        for (int y = 0; y < static_cast<int>(kGrid); ++y)
            border.at(x, y) = 1;
        border.at(x + 1, (x / 2) % 2 == 0 ? kGrid - 1 : 0) = 1;
    }
    for (auto _ : state) {
        ZRBorderFinder finder;
        finder.findBorder(border.table, ZRMapAreaSize(kGrid, kGrid));
        benchmark::DoNotOptimize(finder.getResult().data());
    }
}
BENCHMARK(BM_TraceSnake);

} // namespace

BENCHMARK_MAIN();
