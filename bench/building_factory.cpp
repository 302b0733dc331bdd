#include <benchmark/benchmark.h>

#include <filesystem>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const std::filesystem::path kSourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// The shipped rules and building sheets, loaded once.
void loadAssets()
{
    static const bool loaded = [] {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot((kSourceDir / "assets").string());
        files.setSearchPaths({"ZRConfig", "android-img"});
        for (const char* sheet : {"building1.plist", "building2.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        return ZRMapBuildingFactory::shareBuildingConfig() != nullptr;
    }();
    (void)loaded;
}

// The next level's property, as every upgrade check and panel asks for it.
void BM_PropertyOfNextLevel(benchmark::State& state)
{
    loadAssets();
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZRMapBuildingFactory::getPropertyByTypeAndLevel(ZR_BUILDING_CANNON, level));
        level = level % 12 + 1;
    }
}
BENCHMARK(BM_PropertyOfNextLevel);

// One building from type and level: the class, its entry, pictures and statistics.
void BM_CreateBuilding(benchmark::State& state)
{
    loadAssets();
    for (auto _ : state) {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(ZR_BUILDING_ARCHER_TOWER, 5);
        benchmark::DoNotOptimize(building);
        building->release();
        eng::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_CreateBuilding);

} // namespace

BENCHMARK_MAIN();
