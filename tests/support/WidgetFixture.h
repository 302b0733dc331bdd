#pragma once

#include <gtest/gtest.h>

#include <string>

#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/FontCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"

// Widget tests over a folder of the test fixtures: files looked up there, its sheet loaded,
// an empty scene running on a fresh director, and the frames, fonts and director let go after.
class WidgetFixture : public testing::Test {
protected:
    // Called from SetUp; a sheet that does not load (null: none) fails the test, and the
    // scene is there all the same for the rest of the set-up.
    void openStage(const char* folder, const char* sheet)
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(std::string(ZR_TEST_FIXTURES "/") + folder);
        eng::BitmapFontConfig::purgeCache();
        eng::FontCache::resetInstance();
        eng::SpriteFrameCache::resetInstance();
        if (sheet) {
            EXPECT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        eng::Director::resetInstance();
        VisibleArea::reset();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }

    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        VisibleArea::reset();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FontCache::resetInstance();
        eng::FileUtils::resetInstance();
    }

    eng::Scene* scene_ = nullptr;
};
