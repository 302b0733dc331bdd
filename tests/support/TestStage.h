#pragma once

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Role/ZRRoleConfigCache.h"
#include "Widget/ZRRuneSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

// The process-wide engine and configuration state that the game tests set up and let go of.
// Every cache is emptied at both ends, so no suite reads the pictures, fonts or
// configurations another suite loaded from its own fixtures.
class TestStage {
public:
    // A fresh director and empty caches; files are looked up under root, in those folders.
    static void open(const std::string& root, const std::vector<std::string>& folders)
    {
        eng::Director::resetInstance();
        purgeCaches();
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(root);
        files.setSearchPaths(folders);
    }

    // The stage and what it held let go, the release pool drained, the caches emptied and
    // the file lookup reset.
    static void close()
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        purgeCaches();
        eng::FileUtils::resetInstance();
    }

    // A loaded frame of that name on a blank texture of its size.
    static void addBlankFrame(const std::string& name, float width, float height)
    {
        eng::Texture2D* texture = eng::Texture2D::createBlank(name, static_cast<int>(width), static_cast<int>(height));
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, width, height)), name);
    }

    // Runs the director's frames for that many seconds, a second a frame.
    static void runSeconds(int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            eng::Director::getInstance()->stepFrame(1.0f);
    }

private:
    static void purgeCaches()
    {
        ZRMapBuildingFactory::purgeConfig();
        TechnologyConfigCache::getInstance()->purge();
        ZRRuneSprite::forgetBagConfig();
        ZRRoleConfigCache::getInstance()->purge();
        eng::AnimationCache::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
    }
};
