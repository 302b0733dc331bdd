#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Platform/ZRNatives.h"
#include "Scene/ZRNaviScene.h"
#include "UI/Kit/VisibleArea.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace {

using eng::Director;

constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;
constexpr float FrameSeconds = 1.0f / 60;
// The renderer's initialisation makes the game's view once per process.
bool viewMade = false;

// The real services, with the start screen and its start layer whatever this build's default is.
class StartScreenServices : public ZRAppServices {
public:
    eng::Scene* createNaviScene() override
    {
        ZRNaviScene* scene = ZRNaviScene::create();
        if (scene)
            scene->showNaviLayer();
        return scene;
    }
};

// The game launched as the desktop shell launches it, drawn off-screen. The art is a small
// fixture of its own, so the picture changes only when the code drawing it does.
class ShellScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Clock::setCurrent(&clock_);
        char pattern[] = "/tmp/zr-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/game_render");
        eng::FileUtils::getInstance().setWritablePath(directory_ + "/");
        eng::UserDefault::resetInstance();
        Director::resetInstance();
        VisibleArea::reset();
        ZRAppServices::install(&services_);
    }

    void TearDown() override
    {
        display_.reset();
        ZRApplication* application = ZRApplication::sharedApplication();
        ZRApplication::dropActivities();
        Director::resetInstance();
        if (application)
            application->release();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRAppServices::install(nullptr);
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        std::filesystem::remove_all(directory_);
        eng::Clock::setCurrent(nullptr);
    }

    // Launches, lets the screen settle for half a second and captures the next frame.
    bool captureStartScreen(eng::Image& picture, std::vector<unsigned char>& pixels)
    {
        Java_com_veltro_zr_ZRRenderer_nativeInit(nullptr, nullptr, FrameWidth, FrameHeight);
        viewMade = true;
        if (!ZRApplication::sharedApplication())
            return false;
        display_ = eng::GLDisplay::create(eng::GLDisplay::Surface::Offscreen, FrameWidth, FrameHeight);
        if (!display_)
            return false;
        display_->attach(*Director::getInstance());
        for (int frame = 0; frame < 30; ++frame) {
            clock_.advance(FrameSeconds);
            Director::getInstance()->stepFrame(FrameSeconds);
            display_->present(FrameSeconds);
        }
        Director::getInstance()->stepFrame(FrameSeconds);
        const std::string path = directory_ + "/start.png";
        if (!display_->presentAndCapture(FrameSeconds, path))
            return false;
        return picture.initWithData(eng::FileUtils::getInstance().getFileData(path), path) && picture.decodeRgba(pixels);
    }

    eng::ManualClock clock_{1'700'000'000};
    std::string directory_;
    StartScreenServices services_;
    std::unique_ptr<eng::GLDisplay> display_;
};

// Share of channels more than `tolerance` apart.
double differingShare(const std::vector<unsigned char>& actual, const std::vector<unsigned char>& expected,
                      int tolerance)
{
    std::size_t differing = 0;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (std::abs(actual[index] - expected[index]) > tolerance)
            ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(expected.size());
}

// The start screen at the phone's most common size, against the committed picture. Set
// ZR_UPDATE_REFERENCES=1 to write the picture anew (then look at it before committing).
TEST_F(ShellScreenshotTest, StartScreenMatchesTheReferencePicture)
{
    // A repeated run (--gtest_repeat) finds the view of its first run, with no game to launch.
    if (viewMade)
        GTEST_SKIP() << "the view was made by an earlier run of this test in this process";
    eng::Image picture;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(captureStartScreen(picture, pixels));
    ASSERT_EQ(picture.width(), FrameWidth);
    ASSERT_EQ(picture.height(), FrameHeight);

    // Not blank: the backdrop's gradient, the button and the anti-aliased text give many colours.
    std::set<unsigned> colours;
    for (std::size_t index = 0; index + 3 < pixels.size(); index += 4)
        colours.insert(pixels[index] << 16 | pixels[index + 1] << 8 | pixels[index + 2]);
    EXPECT_GT(colours.size(), 100u);

    const std::string reference = ZR_TEST_FIXTURES "/game_render/start_screen.png";
    const char* update = std::getenv("ZR_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        std::filesystem::copy_file(directory_ + "/start.png", reference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written to " << reference;
    }
    eng::Image expected;
    std::vector<unsigned char> expectedPixels;
    ASSERT_TRUE(expected.initWithData(eng::FileUtils::getInstance().getFileData(reference), reference));
    ASSERT_TRUE(expected.decodeRgba(expectedPixels));
    ASSERT_EQ(expectedPixels.size(), pixels.size());
    // Rasterisers round edges differently: a few channels may be off by more than a little.
    EXPECT_LT(differingShare(pixels, expectedPixels, 6), 0.002);
}

} // namespace
