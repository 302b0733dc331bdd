#pragma once

#include "Data/ZRResourcesManager.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestStage.h"

// The shipped configuration and sheets that building panels are made from, with the player's
// store as a fresh account has it: no VIP, technologies or runes.
class ShippedBuildingsStage {
public:
    static void open()
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "building1.plist", "building2.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        resetStore();
    }

    static void close()
    {
        resetStore();
        TestStage::close();
    }

private:
    static void resetStore()
    {
        ZRResourcesManager& store = *ZRResourcesManager::getInstance();
        store.reset();
        store.setVipDate(0);
        store.setMainTech(nullptr);
        store.setMainRune(nullptr);
    }
};
