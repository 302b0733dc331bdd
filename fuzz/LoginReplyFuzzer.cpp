// libFuzzer target of the road from the login service to the built home base: the input is
// read as the login service's reply to the version check and to a login, and, when it is a
// JSON object, taken as the game server's entry reply: it fills the player store and the
// home base is built from it, headless, and runs a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <jansson.h>

#include "Activity/ZRHomeActivity.h"
#include "Activity/ZRLoginService.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kFrameSeconds = 1.0f;
constexpr int kFrames = 3;

// The shipped configuration and pictures, looked up as the desktop shell does; once.
void openStage()
{
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(ZR_SOURCE_DIR "/assets");
    files.setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
    for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                              "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist"})
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void readServiceReplies(const uint8_t* data, size_t size)
{
    const std::vector<char> body(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    for (eng::HttpRequest* request : {ZRLoginService::createVersionCheckRequest("digest", "hd"),
                                      ZRLoginService::createQuickLoginRequest("serial")}) {
        eng::HttpResponse response(request);
        response.setSucceed(true);
        response.setResponseCode(200);
        response.setResponseData(body);
        ZRLoginService::readVersionCheckReply(&response);
        ZRLoginService::readLoginReply(&response);
    }
}

void buildHomeBase(json_t& reply)
{
    eng::Director* director = eng::Director::getInstance();
    ZRResourcesManager::getInstance()->reset();
    auto* home = new ZRHomeActivity(reply, ZR_MAP_SCENE_STATE_HOME);
    director->runWithScene(home->getScene());
    for (int frame = 0; frame < kFrames; ++frame)
        director->stepFrame(kFrameSeconds);
    eng::Director::resetInstance();
    home->release();
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        delete request;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool opened = (openStage(), true);
    (void)opened;
    readServiceReplies(data, size);
    json_error_t error;
    json_t* reply = json_loadb(reinterpret_cast<const char*>(data), size, 0, &error);
    if (json_is_object(reply))
        buildHomeBase(*reply);
    json_decref(reply);
    eng::AutoreleasePool::current().drain();
    return 0;
}
