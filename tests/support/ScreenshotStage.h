#pragma once

#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Building/ZRMapBuildingFactory.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

// A frame as the screenshot tests read it back: RGBA rows from the top.
struct ScreenshotPicture {
    std::vector<unsigned char> rgba;
};

// The off-screen frame the screenshot tests draw at the phone's most common size with the
// shipped asset pack: a stepped clock, a temporary folder for the pictures, the file roots and
// sheets, and the display. Set ZR_SCREENSHOT_DIR to keep the pictures.
class ScreenshotStage {
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 768;
    static constexpr float FrameSeconds = 1.0f / 60;

    // The clock set, a folder made from the prefix, the asset pack's folders looked up and the
    // sheets loaded; the display is null where no off-screen surface can be had.
    bool open(const std::string& prefix, std::initializer_list<const char*> sheets)
    {
        eng::Clock::setCurrent(&clock_);
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return false;
        directory_ = pattern;
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
        ZRMapBuildingFactory::purgeConfig();
        for (const char* sheet : sheets)
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        display_ = eng::GLDisplay::create(eng::GLDisplay::Surface::Offscreen, Width, Height);
        return true;
    }

    // Everything open() set up let go, the pictures kept where asked and the folder removed.
    void close()
    {
        display_.reset();
        eng::Director::resetInstance();
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::FileUtils::resetInstance();
        keepPictures();
        if (!directory_.empty())
            std::filesystem::remove_all(directory_);
        eng::Clock::setCurrent(nullptr);
    }

    static void dropQueuedRequests()
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
    }

    // Hands each queued request the reply replyFor makes for it (a new JSON value; null leaves
    // the request unanswered), as the link's dispatcher does; then every request is dropped.
    static void answerQueued(const std::function<json_t*(const ZRRequest&)>& replyFor)
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            json_t* reply = request->getResponse() ? replyFor(*request) : nullptr;
            if (reply) {
                request->getResponse()->setData(reply);
                json_decref(reply);
                request->getResponse()->deliver();
            }
            delete request;
        }
    }

    // The reply (JSON text) to each queued request of the route; the other requests are dropped.
    static void answerRoute(const char* route, const std::string& reply)
    {
        answerQueued([route, &reply](const ZRRequest& request) {
            return request.getRoute() == std::string(route) ? json_loads(reply.c_str(), 0, nullptr) : nullptr;
        });
    }

    // The same reply (JSON text) to every queued request.
    static void answerAll(const char* reply)
    {
        answerQueued([reply](const ZRRequest&) { return json_loads(reply, 0, nullptr); });
    }

    // A member of the options a scenario file gives one of its handlers ("handlers": {handler:
    // {key: ...}}), which answers the routes marked with it. A new JSON value; null when there
    // is none.
    static json_t* scenarioHandlerOption(const char* scenario, const char* handler, const char* key)
    {
        json_t* file = json_load_file(scenario, 0, nullptr);
        json_t* copy = json_deep_copy(json_object_get(json_object_get(json_object_get(file, "handlers"), handler), key));
        json_decref(file);
        return copy;
    }

    // Steps the clock, the director and the display together.
    void runFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            clock_.advance(FrameSeconds);
            eng::Director::getInstance()->stepFrame(FrameSeconds);
            display_->present(FrameSeconds);
        }
    }

    // A fresh director on the display at the frame's size, running an empty scene that it
    // returns for the test to fill; null without a display.
    eng::Scene* beginScene()
    {
        eng::Director* director = beginDirector();
        if (!director)
            return nullptr;
        eng::Scene* scene = eng::Scene::create();
        director->runWithScene(scene);
        return scene;
    }

    // A fresh director on the display at the frame's size, with no scene yet; null without a
    // display.
    eng::Director* beginDirector()
    {
        if (!display_)
            return nullptr;
        eng::Director::resetInstance();
        VisibleArea::reset();
        eng::Director* director = eng::Director::getInstance();
        display_->attach(*director);
        director->setDesignResolutionSize(eng::Size(Width, Height));
        return director;
    }

    // As beginScene(), with a plain green stand-in for the home base drawn once.
    eng::Scene* beginSceneOverBase()
    {
        eng::Scene* scene = beginScene();
        if (!scene)
            return nullptr;
        scene->addChild(eng::LayerColor::create(eng::Color4B(70, 140, 60, 255)));
        runFrames(1);
        return scene;
    }

    // Draws the next frame of the scene begun under that name, then lets the director, its
    // scene and the requests the screens queued go.
    bool endScene(const std::string& name, std::vector<unsigned char>& rgba)
    {
        eng::Director* director = eng::Director::getInstance();
        const bool captured = captureFrame(name, rgba);
        display_->detach(*director);
        eng::Director::resetInstance();
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    // Draws the next frame into the folder under that name and reads it back.
    bool captureFrame(const std::string& name, std::vector<unsigned char>& rgba)
    {
        return captureFrame(*display_, directory_ + "/" + name, rgba);
    }

    // Draws the next frame of the display into the file and reads it back at the frame's size.
    static bool captureFrame(eng::GLDisplay& display, const std::string& path, std::vector<unsigned char>& rgba)
    {
        eng::Director::getInstance()->stepFrame(FrameSeconds);
        eng::Image image;
        return display.presentAndCapture(FrameSeconds, path) &&
               image.initWithData(eng::FileUtils::getInstance().getFileData(path), path) && image.decodeRgba(rgba) &&
               image.width() == Width && image.height() == Height;
    }

    eng::GLDisplay* display() const { return display_.get(); }
    eng::ManualClock& clock() { return clock_; }
    const std::string& directory() const { return directory_; }

private:
    void keepPictures() const
    {
        const char* keep = std::getenv("ZR_SCREENSHOT_DIR");
        if (!keep || directory_.empty())
            return;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    eng::ManualClock clock_{1'700'000'000};
    std::string directory_;
    std::unique_ptr<eng::GLDisplay> display_;
};

// The largest colour channel difference between two pictures at a frame pixel (y from the top).
inline int channelDistance(const ScreenshotPicture& a, const ScreenshotPicture& b, int x, int y)
{
    const std::size_t index =
        (static_cast<std::size_t>(y) * ScreenshotStage::Width + static_cast<std::size_t>(x)) * 4;
    int largest = 0;
    for (std::size_t channel = 0; channel < 3; ++channel)
        largest = std::max(largest, std::abs(a.rgba[index + channel] - b.rgba[index + channel]));
    return largest;
}

inline int channelDistance(const ScreenshotPicture& a, const ScreenshotPicture& b, const eng::Point& pixel)
{
    return channelDistance(a, b, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

// Share of pixels in the rectangle (frame pixels, y from the top) that differ between the two.
inline double differingShare(const ScreenshotPicture& a, const ScreenshotPicture& b, int left, int top, int width,
                             int height)
{
    int differing = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (channelDistance(a, b, x, y) > 24)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (width * height);
}
