#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"

// The shipped asset pack on the phone's most common stage, for the road tests that play screens
// against the local game server: the pack's folders and sheets, a running scene, and every
// [error] line kept so a road can check it logged none. The configuration caches are emptied
// on both sides, since other suites read configurations of their own fixtures.
class RoadStage {
public:
    // Adds a failure for a sheet that does not load.
    void open(std::initializer_list<const char*> sheets)
    {
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (level == eng::LogLevel::Error)
                errors_.push_back(line);
        });
        purgeConfigurations();
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_SOURCE_DIR "/assets");
        eng::FileUtils::getInstance().setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
        eng::SpriteFrameCache::resetInstance();
        for (const char* sheet : sheets)
            EXPECT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        eng::Director* director = eng::Director::getInstance();
        director->setFrameSize(eng::Size(1024, 768));
        director->setDesignResolutionSize(eng::Size(1024, 768));
        VisibleArea::reset();
        dropQueuedRequests();
        if (!director->getRunningScene()) {
            director->runWithScene(eng::Scene::create());
            director->stepFrame(1.0f / 60);
        }
    }

    // After the test's own clean-up: what open() set up let go.
    void close()
    {
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        purgeConfigurations();
        eng::FileUtils::resetInstance();
        VisibleArea::reset();
        eng::setLogSink(nullptr);
    }

    std::vector<std::string> errors()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return errors_;
    }

    static void purgeConfigurations()
    {
        ZRMapBuildingFactory::purgeConfig();
        TechnologyConfigCache::getInstance()->purge();
        ZRRoleConfigCache::getInstance()->purge();
    }

    static void dropQueuedRequests()
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> errors_;
};
