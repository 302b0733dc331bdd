// The files the road reads as it loads, off-screen: the start screen shows a tip, the login
// digests every configuration file that the game then parses, and the first scenes' sheets
// and tile maps are loaded for their sizes and drawn, as they come or after the home scene
// has emptied the texture cache while its sprites still hold their pictures. The counter
// reads_per_file is the disk reads over the files loaded; each file is read once, so it stays
// at 1.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Activity/md5.h"
#include "Scene/ZRSplashScene.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/OffscreenGLContext.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// The sheets the start screen loads, each with its picture.
const char* const Sheets[] = {"uihub_normal_1", "uihub_normal_2", "uihub_normal_3", "uihub_normal_rgba8888",
                              "building1",      "building2",      "transition",     "friends",
                              "battle_overlay", "clan"};

void useShippedAssets()
{
    eng::FileUtils::resetInstance();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(ZR_SOURCE_DIR "/assets");
    files.setSearchPaths({"ZRConfig", "android-img"});
}

void BM_DigestThenParseTheConfiguration(benchmark::State& state)
{
    useShippedAssets();
    const eng::Array* names = eng::PropertyList::arrayFromFile("VerifyFileConfig.plist");
    if (!names || names->count() == 0) {
        state.SkipWithError("no configuration list");
        return;
    }
    std::vector<std::string> files;
    for (std::size_t index = 0; index < names->count(); ++index) {
        if (names->valueAtIndex(index).ends_with(".plist"))
            files.push_back(names->valueAtIndex(index));
    }
    // A first start screen loads its own pictures and fonts (its bar's frames come with the
    // road's first sheet); each later one reads only its tip. The first one's tip bytes are
    // taken here, as the road's digest takes them.
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("uihub_normal_1.plist");
    eng::RetainPtr<ZRSplashScene> warmUp(ZRSplashScene::create());
    eng::FileUtils::getInstance().getFileData("TipsConfig.plist");
    std::size_t reads = 0;
    for (auto _ : state) {
        const std::size_t before = eng::FileUtils::filesRead();
        // The tip, from one of the files digested next.
        eng::RetainPtr<ZRSplashScene> start(ZRSplashScene::create());
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(MDFile(file.c_str()));
            benchmark::DoNotOptimize(eng::PropertyList::readFile(file));
        }
        reads += eng::FileUtils::filesRead() - before;
        eng::AutoreleasePool::current().drain();
    }
    state.counters["reads_per_file"] = static_cast<double>(reads) / (files.size() * state.iterations());
    warmUp.reset();
    eng::SpriteFrameCache::resetInstance();
    eng::TextureCache::resetInstance();
    eng::AutoreleasePool::current().drain();
    eng::FileUtils::resetInstance();
}
BENCHMARK(BM_DigestThenParseTheConfiguration)->Unit(benchmark::kMillisecond);

// The home scene's ground and landscape, each a tile map over one picture.
const char* const TileMaps[] = {"home_map/home_map.tmx", "home_map/ground.tmx"};

// Loads the first sheets and tile maps into a scene and draws it; with `purged`, the texture
// cache is emptied before the drawing, as the home scene does as it starts.
void loadAndDraw(benchmark::State& state, bool purged)
{
    useShippedAssets();
    auto context = eng::OffscreenGLContext::create(1024, 768);
    if (!context) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    std::size_t reads = 0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        const std::size_t before = eng::FileUtils::filesRead();
        eng::GLRenderer renderer;
        renderer.init();
        eng::RetainPtr<eng::Scene> scene(eng::Scene::create());
        for (const char* sheet : Sheets) {
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
            eng::Texture2D* picture = eng::TextureCache::getInstance().textureForKey(std::string(sheet) + ".png");
            if (picture)
                scene->addChild(eng::Sprite::createWithSpriteFrame(
                    eng::SpriteFrame::createWithTexture(picture, eng::Rect(0, 0, 64, 64))));
        }
        for (const char* map : TileMaps) {
            if (eng::TMXTiledMap* tiles = eng::TMXTiledMap::create(map))
                scene->addChild(tiles);
        }
        // Each sheet's frame list and each map, and the pictures they name (two sheets may
        // share one).
        loaded += std::size(Sheets) + std::size(TileMaps) + eng::TextureCache::getInstance().textureCount();
        if (purged)
            eng::TextureCache::getInstance().removeAllTextures();
        renderer.renderScene(*scene, 0);
        context->swapBuffers();
        reads += eng::FileUtils::filesRead() - before;
        scene.reset();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    state.counters["reads_per_file"] = static_cast<double>(reads) / static_cast<double>(loaded);
    eng::FileUtils::resetInstance();
}

void BM_LoadAndDrawTheFirstSheets(benchmark::State& state)
{
    loadAndDraw(state, false);
}
BENCHMARK(BM_LoadAndDrawTheFirstSheets)->Unit(benchmark::kMillisecond);

void BM_DrawTheSheetsTheCacheLetGo(benchmark::State& state)
{
    loadAndDraw(state, true);
}
BENCHMARK(BM_DrawTheSheetsTheCacheLetGo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
