#include <benchmark/benchmark.h>

#include <jansson.h>

#include <filesystem>
#include <memory>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Scene/ZRHomeScene.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

const std::filesystem::path kSourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr float kFrameSeconds = 1.0f / 60;

void dropQueuedRequests()
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        delete request;
}

// The entry reply the desktop road ends with: the local server's base of 100 buildings, or
// the same map with none, to tell the lawn's share of a frame from the buildings'.
json_t* loadEntryReply(bool withBuildings)
{
    json_error_t error;
    json_t* base = json_load_file((kSourceDir / "tests/servers/home_base.json").c_str(), 0, &error);
    if (!base)
        return nullptr;
    if (!withBuildings)
        json_object_set_new(base, "buildings", json_array());
    json_t* player = json_pack("{s:i, s:s, s:i, s:i, s:i}", "id", 7001, "name", "Bench", "gold", 1500, "elixir", 1200,
                               "gem", 250);
    json_object_set_new(base, "code", json_integer(200));
    json_object_set_new(base, "player", player);
    return base;
}

// The own base drawn by the software rasteriser into an off-screen 1024 x 768 surface with
// the shipped art, as the desktop shell shows it after login.
class HomeMap {
public:
    bool open(bool withBuildings)
    {
        eng::Director::resetInstance();
        display_ = eng::GLDisplay::create(eng::GLDisplay::Surface::Offscreen, kFrameWidth, kFrameHeight);
        if (!display_)
            return false;
        eng::Director* director = eng::Director::getInstance();
        display_->attach(*director);
        director->setDesignResolutionSize(eng::Size(kFrameWidth, kFrameHeight));

        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot((kSourceDir / "assets").string());
        files.setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);

        json_t* reply = loadEntryReply(withBuildings);
        if (!reply)
            return false;
        ZRResourcesManager::getInstance()->setGuideStep(100);
        home_ = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        director->runWithScene(home_->getScene());
        // The first frames load the textures and settle the entry animations.
        for (int frame = 0; frame < 30; ++frame)
            step();
        return true;
    }

    ~HomeMap()
    {
        display_.reset();
        eng::Director::resetInstance();
        if (home_)
            home_->release();
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
    }

    // One frame as the shell runs it: the scene's update and walk, then the drawing.
    void step()
    {
        eng::Director::getInstance()->stepFrame(kFrameSeconds);
        display_->present(kFrameSeconds);
        dropQueuedRequests();
    }

    unsigned drawCalls() { return display_->renderer().drawCallsLastFrame(); }

    unsigned buildingCount() const
    {
        const ZRMapObjectManager* manager = home_->getHomeScene()->getObjectManager();
        return manager ? manager->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)->count() : 0;
    }

private:
    std::unique_ptr<eng::GLDisplay> display_;
    ZRHomeActivity* home_ = nullptr;
};

// Counters: frames per second, draw calls per frame and the buildings on the map. Argument:
// 1 for the base, 0 for the bare map.
void BM_HomeMapFrame(benchmark::State& state)
{
    HomeMap map;
    if (!map.open(state.range(0) != 0)) {
        state.SkipWithError("no off-screen GL context or no base file");
        return;
    }
    for (auto _ : state)
        map.step();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = map.drawCalls();
    state.counters["buildings"] = map.buildingCount();
}
BENCHMARK(BM_HomeMapFrame)->ArgName("buildings")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
