/*
 * Measures how long the renderer takes to draw one fixed scene into an off-screen context. Set-up
 * writes a generated sheet to a temporary PNG, loads it through the texture cache and builds the
 * scene once; the timed loop then renders it, swaps buffers and notes the draw calls.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/OffscreenGLContext.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/TextureCache.h"

namespace {

// A 256 x 256 sheet of four 128 x 128 building pictures, made on the spot.
std::string writeBuildingSheet()
{
    eng::PixelImage sheet;
    sheet.width = sheet.height = 256;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Quadrants are numbered 0 to 3 by row: x = 200, y = 50 gives kind 1, so shade 150 and
            // green 160.
            const int kind = (y / 128) * 2 + x / 128;
            const bool wall = (x % 128) < 8 || (y % 128) < 8 || (x % 128) >= 120 || (y % 128) >= 120;
            const unsigned char shade = wall ? 60 : static_cast<unsigned char>(120 + kind * 30);
            sheet.rgba.insert(sheet.rgba.end(), {shade, static_cast<unsigned char>(200 - kind * 40), 90, 255});
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "zr-bench-buildings.png").string();
    eng::Screenshot::writePng(sheet, path);
    return path;
}

// The home base at 1024 x 768: a ground layer and 100 buildings from one sheet, one frame
// drawn per iteration. Counters: draw calls per frame and frames per second.
void BM_HomeBaseFrame(benchmark::State& state)
{
    // Declared before the renderer, so destroyed after it.
    auto context = eng::OffscreenGLContext::create(1024, 768);
    eng::GLRenderer renderer;
    if (!context || !renderer.init()) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    renderer.setFrame(1024, 768, eng::Size(1024, 768));
    eng::Texture2D* sheet = eng::TextureCache::getInstance().addImage(writeBuildingSheet());
    eng::RetainPtr<eng::Scene> scene(eng::Scene::create());
    scene->addChild(eng::LayerColor::create(eng::Color4B{70, 120, 60, 255}, 1024, 768));
    for (int index = 0; index < 100; ++index) {
        // The four frames repeat: index 3 takes the one at (128, 128), index 4 starts again at (0,
        // 0).
        const eng::Rect rect(static_cast<float>(index % 2 * 128), static_cast<float>(index / 2 % 2 * 128), 128, 128);
        eng::Sprite* building = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, rect));
        // Ten per row: index 37 lands at (760, 266).
        building->setPosition(eng::Point(60 + index % 10 * 100.0f, 50 + index / 10 * 72.0f));
        building->setScale(0.7f);
        scene->addChild(building);
    }
    // Releases what set-up left in the pool before timing starts; the scene survives through its
    // RetainPtr.
    eng::AutoreleasePool::current().drain();
    unsigned drawCalls = 0;
    for (auto _ : state) {
        renderer.renderScene(*scene, 1.0f / 60);
        context->swapBuffers();
        drawCalls = renderer.drawCallsLastFrame();
    }
    state.counters["draw_calls"] = drawCalls;
    // A rate is divided by the measured time, wall-clock here through UseRealTime: 600 frames in 2
    // s report 300.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The scene's reference goes while the texture cache still exists.
    scene.reset();
    eng::TextureCache::resetInstance();
}
BENCHMARK(BM_HomeBaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
