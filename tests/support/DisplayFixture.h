#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/LogCapture.h"

// Engine tests of what is made from the display fixtures: files are looked up there, the log
// is kept, and the sprite frames and textures loaded go after each test.
class DisplayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/display");
    }

    void TearDown() override
    {
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils::resetInstance();
    }

    LogCapture log_;
};
