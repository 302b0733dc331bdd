// Path searches on the 44 by 44 base grid with the home base's step rules, each case beside the
// plain sorted-list search it must match, on the same marks.
#include <benchmark/benchmark.h>

#include <jansson.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRPathFinder.h"
#include "Role/ZRPathTile.h"
#include "tests/support/HomePathRules.h"
#include "tests/support/LiteralPathFinder.h"
#include "tests/support/TestStage.h"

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

// The walled base as a battle marks it: no step cuts a corner from a building's tiles.
template <typename Finder>
void markWalledBaseWithClosedCorners(Finder& finder)
{
    markWalledBase(finder);
    for (int x = 2; x < 42; x += 6) {
        for (int y = 2; y < 42; y += 6) {
            for (int dx = 0; dx < 3; ++dx) {
                for (int dy = 0; dy < 3; ++dy)
                    finder.getTile(x + dx, y + dy)->cornersClosed = true;
            }
        }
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

// Rings of walls (extra cost 70) round the middle, each with one gap on alternating sides: the
// way in winds round every ring rather than paying for the walls.
template <typename Finder>
void markRings(Finder& finder)
{
    for (int ring = 2; ring <= 20; ring += 3) {
        const int low = ring;
        const int high = 43 - ring;
        const int gap = (ring / 3) % 2 == 0 ? low + 1 : high - 1;
        for (int i = low; i <= high; ++i) {
            for (ZRPathTile* tile : {finder.getTile(i, low), finder.getTile(i, high), finder.getTile(low, i), finder.getTile(high, i)})
                tile->extraCost = 70;
        }
        finder.getTile(gap, low)->extraCost = 0;
        finder.getTile(high, gap)->extraCost = 0;
    }
}

template <typename Finder>
void markNothing(Finder&)
{
}

const std::filesystem::path kSourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

struct TileMark {
    bool blocked;
    int extraCost;
};

// The marks the home controller gives its finder for the desktop road's base of 100
// buildings (tests/servers/home_base.json), read once.
const std::vector<TileMark>& homeBaseMarks()
{
    static const std::vector<TileMark> marks = [] {
        std::vector<TileMark> read(44 * 44, TileMark{false, 0});
        TestStage::open((kSourceDir / "assets").string(), {"ZRConfig", "android-img", "android-img/home_map"});
        json_error_t error;
        json_t* reply = json_load_file((kSourceDir / "tests/servers/home_base.json").c_str(), 0, &error);
        if (!reply)
            return read;
        json_object_set_new(reply, "code", json_integer(200));
        json_object_set_new(reply, "player", json_pack("{s:i, s:s}", "id", 7001, "name", "Bench"));
        ZRResourcesManager::getInstance()->setGuideStep(100);
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        for (int x = 0; x < 44; ++x) {
            for (int y = 0; y < 44; ++y) {
                const ZRPathTile* tile = home->getPathFinder()->getTile(x, y);
                read[x * 44 + y] = TileMark{tile->blocked, tile->extraCost};
            }
        }
        home->release();
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
        TestStage::close();
        return read;
    }();
    return marks;
}

template <typename Finder>
void markHomeBase(Finder& finder)
{
    const std::vector<TileMark>& marks = homeBaseMarks();
    for (int x = 0; x < 44; ++x) {
        for (int y = 0; y < 44; ++y) {
            ZRPathTile* tile = finder.getTile(x, y);
            tile->blocked = marks[x * 44 + y].blocked;
            tile->extraCost = marks[x * 44 + y].extraCost;
        }
    }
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
PATH_CASE(into_the_walled_base_round_buildings, markWalledBaseWithClosedCorners, 0, 22, 22, 22);
PATH_CASE(unreachable_goal, markUnreachableGoal, 0, 0, 30, 30);
PATH_CASE(round_the_rings, markRings, 0, 0, 22, 22);
// From the lawn's corner to the tile beside the town hall, through the walled core.
PATH_CASE(home_base_to_the_hall, markHomeBase, 0, 0, 19, 21);
// Round the far corner: every tile of the base on the way is weighed.
PATH_CASE(home_base_corner_to_corner, markHomeBase, 0, 0, 43, 43);

} // namespace

BENCHMARK_MAIN();
