// The files the road reads as it loads, off-screen: the login digests every configuration
// file that the game then parses, and the first scene's sheets are loaded for their sizes and
// drawn. The counter reads_per_file is the disk reads over the files loaded; each file is
// read once, so it stays at 1.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Activity/md5.h"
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
    std::size_t reads = 0;
    for (auto _ : state) {
        const std::size_t before = eng::FileUtils::filesRead();
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(MDFile(file.c_str()));
            benchmark::DoNotOptimize(eng::PropertyList::readFile(file));
        }
        reads += eng::FileUtils::filesRead() - before;
        eng::AutoreleasePool::current().drain();
    }
    state.counters["reads_per_file"] = static_cast<double>(reads) / (files.size() * state.iterations());
    eng::FileUtils::resetInstance();
}
BENCHMARK(BM_DigestThenParseTheConfiguration)->Unit(benchmark::kMillisecond);

void BM_LoadAndDrawTheFirstSheets(benchmark::State& state)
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
        renderer.renderScene(*scene, 0);
        context->swapBuffers();
        reads += eng::FileUtils::filesRead() - before;
        // Each sheet's frame list, and the pictures they name (two sheets may share one).
        loaded += std::size(Sheets) + eng::TextureCache::getInstance().textureCount();
        scene.reset();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
    }
    state.counters["reads_per_file"] = static_cast<double>(reads) / static_cast<double>(loaded);
    eng::FileUtils::resetInstance();
}
BENCHMARK(BM_LoadAndDrawTheFirstSheets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
