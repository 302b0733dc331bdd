#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "UI/Kit/VisibleArea.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

// The start screens' tests: the screens fixture's files and sheet, settings in a folder of
// their own, and a fresh director on a wide phone (the 1024 x 768 design fills 1280 x 720, so
// 576 design units of height show). Everything goes after the test, the folder too.
class ScreensFixture : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zr-screens-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable_ = pattern;
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/screens");
        eng::FileUtils::getInstance().setWritablePath(writable_);
        eng::UserDefault::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("screens.plist"));
        eng::Director::resetInstance();
        eng::Director::getInstance()->setFrameSize(eng::Size(1280, 720));
        VisibleArea::reset();
    }

    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::UserDefault::resetInstance();
        eng::FileUtils::resetInstance();
        VisibleArea::reset();
        if (!writable_.empty())
            std::filesystem::remove_all(writable_);
    }

    std::string writable_;
};
