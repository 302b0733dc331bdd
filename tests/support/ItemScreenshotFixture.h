#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRRuneSprite.h"
#include "tests/support/ScreenshotStage.h"

// Screenshot tests of screens that show bag items and runes: the stage, with the item
// configuration the tiles read emptied on both sides, and the store and visible area reset
// after, since the screens change both.
class ItemScreenshotFixture : public testing::Test {
protected:
    // Called from SetUp: adds a failure where the stage does not open.
    void openStage(const std::string& prefix, std::initializer_list<const char*> sheets)
    {
        ASSERT_TRUE(stage_.open(prefix, sheets));
        forgetItemConfig();
    }

    void TearDown() override
    {
        stage_.close();
        ZRResourcesManager::getInstance()->reset();
        forgetItemConfig();
        VisibleArea::reset();
    }

    ScreenshotStage stage_;

private:
    static void forgetItemConfig()
    {
        TechnologyConfigCache::getInstance()->purge();
        ZRRuneSprite::forgetBagConfig();
    }
};
