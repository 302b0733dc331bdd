/*
 * Measures what a visited base costs: building its scene from a saved player record, and stepping
 * one frame once it is running. Both benchmarks share one set of assets, loaded on first use
 * outside the timed loops, and skip themselves when the record could not be read. Each begins and
 * ends with a director reset, so neither inherits a running scene from the other.
 */
#include <benchmark/benchmark.h>

#include <jansson.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Activity/ZRBaseMapActivity.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/OpenMapActivity.h"

namespace {

// Two steps up from this source file, so /src/bench/map_scene.cpp gives /src.
const std::filesystem::path kSourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// The shipped rules and art, as the application finds them.
struct Assets {
    Assets()
    {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot((kSourceDir / "assets").string());
        // The search paths must be in place before the sheets are loaded, because the sheets are
        // given by bare file name.
        files.setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
        for (const char* sheet : {"building1.plist", "building2.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        json_error_t error;
        // A failed load leaves record null. The benchmarks test for that, and json_decref accepts
        // null in the destructor.
        record = json_load_file((kSourceDir / "tests/fixtures/mapscene/player_record.json").c_str(), 0, &error);
    }
    ~Assets() { json_decref(record); }
    json_t* record = nullptr;
};

const Assets& assets()
{
    static const Assets shared;
    return shared;
}

// A visited base of the 60 buildings and 200 walls, with the visit controller.
ZRMapScene* buildVisitedScene(const json_t& record)
{
    ZRMapScene* scene = ZRMapScene::create();
    scene->setSceneState(ZR_MAP_SCENE_STATE_VISIT);
    scene->initial();
    OpenMapActivity activity(scene);
    // json_object_get returns borrowed references, so nothing is released here and the record can
    // serve the next build.
    activity.initMapScene(json_object_get(&record, "buildings"), json_object_get(&record, "main_tech"));
    return scene;
}

void BM_BuildMapSceneFromRecord(benchmark::State& state)
{
    const Assets& shared = assets();
    if (!shared.record) {
        state.SkipWithError("the player record fixture is missing");
        return;
    }
    eng::Director::resetInstance();
    for (auto _ : state) {
        ZRMapScene* scene = buildVisitedScene(*shared.record);
        eng::Director::getInstance()->runWithScene(scene);
        benchmark::DoNotOptimize(scene->getTouchController());
        // Teardown is part of the timed work: the director goes first, then the pool is drained,
        // so scenes do not pile up from one iteration to the next.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_BuildMapSceneFromRecord)->Unit(benchmark::kMillisecond);

void BM_IdleFrameOfMapScene(benchmark::State& state)
{
    const Assets& shared = assets();
    if (!shared.record) {
        state.SkipWithError("the player record fixture is missing");
        return;
    }
    eng::Director::resetInstance();
    eng::Director& director = *eng::Director::getInstance();
    director.runWithScene(buildVisitedScene(*shared.record));
    // One frame is stepped untimed, so work done once on the first frame stays out of the idle
    // figure.
    director.stepFrame(1.0f / 60);
    for (auto _ : state)
        director.stepFrame(1.0f / 60);
    eng::Director::resetInstance();
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(BM_IdleFrameOfMapScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
