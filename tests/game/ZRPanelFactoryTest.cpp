/*
 * Checks which creator ZRPanelFactory::createBuildingPanel reaches for modes 0 to 6, and what it
 * shows and returns when no panel comes of it. Modes 0 and 1 end in virtual methods of the
 * building, 2 to 6 in the installed building services. Both test classes log the building in one
 * shared list and obey one shared refusal flag. The tag on the returned panel tells which creator
 * ran, and the list tells how often one was asked. The fixture installs the services and clears
 * the shared state before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "UI/ZRBuildingUIServices.h"
#include "UI/ZRMediumBasePanel.h"
#include "UI/ZRPanelFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

std::vector<ZRMapBuilding*> asked;
bool refuse = false;

// Every building answers the information and upgrade panels itself; the kinds' own panels
// come through the services. Each answers with a panel tagged by its mode, or with none
// when told to.
class PanelBuilding : public ZRMapBuilding {
public:
    static PanelBuilding* make()
    {
        // autorelease() leaves the only reference to the pool, so a caller that keeps the building
        // has to retain it, as the fixture does with building_.
        auto* building = new PanelBuilding();
        building->setTypeCode(0x10101);
        building->setLevel(2);
        building->autorelease();
        return building;
    }
    ZRMediumBasePanel* onCreateInfoPanel() override { return panel(0); }
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override { return panel(1); }

    ZRMediumBasePanel* panel(int mode)
    {
        // Logged before the refusal check, so a refused call leaves an entry too.
        asked.push_back(this);
        if (refuse)
            return nullptr;
        ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
        if (panel)
            panel->setTag(mode);
        return panel;
    }
};

class PanelBuildings : public ZRBuildingUIServices {
public:
    eng::Layer* createTrainTroopPanel(ZRMapBuilding* b) override { return panel(2, b); }
    eng::Layer* createExperimentPanel(ZRMapBuilding* b) override { return panel(3, b); }
    eng::Layer* createConvertSelectPanel(ZRMapBuilding* b) override { return panel(4, b); }
    eng::Layer* createOneKeyToUpdateConfirmPanel(ZRMapBuilding* b) override { return panel(5, b); }
    eng::Layer* createTechnologyPanel(ZRMapBuilding* b) override { return panel(6, b); }

    eng::Layer* panel(int mode, ZRMapBuilding* building)
    {
        asked.push_back(building);
        if (refuse)
            return nullptr;
        eng::Layer* layer = eng::Layer::create();
        layer->setTag(mode);
        return layer;
    }
};

class ZRPanelFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The medium frame's pictures and title font.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        // The sheet is found under the resource root set above, so the root has to come first. If
        // this assertion fails, the test body is skipped but TearDown still runs, with building_
        // empty.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        asked.clear();
        refuse = false;
        ZRBuildingUIServices::install(&buildings_);
        building_.reset(PanelBuilding::make());
    }
    void TearDown() override
    {
        // The services are uninstalled while buildings_ still exists, since they were installed by
        // address. The pool is drained before the frame and font caches go, so panels left in it
        // are released first.
        building_.reset();
        ZRBuildingUIServices::install(nullptr);
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    PanelBuildings buildings_;
    eng::RetainPtr<ZRMapBuilding> building_;
};

using Messages = std::vector<eng::MessageBoxRecorder::Message>;

TEST_F(ZRPanelFactoryTest, EachModeAsksTheBuildingForItsPanel)
{
    eng::MessageBoxRecorder boxes;
    for (int mode = 0; mode <= 6; ++mode) {
        eng::Layer* panel = ZRPanelFactory::createBuildingPanel(mode, building_.get());
        ASSERT_NE(panel, nullptr) << mode;
        EXPECT_EQ(panel->getTag(), mode);
    }
    // Seven modes give exactly seven entries, so no mode asks twice or goes unasked.
    EXPECT_EQ(asked, std::vector<ZRMapBuilding*>(7, building_.get()));
    EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(ZRPanelFactoryTest, FailuresShowTheirMessageBoxesAndGiveNoPanel)
{
    struct Case {
        int mode;
        bool refuse;
        bool withBuilding;
        Messages boxes;
    };
    const eng::MessageBoxRecorder::Message failed{"生成panel失败", "生成panel失败"};
    const eng::MessageBoxRecorder::Message badMode{"panel mode error", "error"};
    // The order of the boxes counts: mode 7 first reports the bad mode and then the general
    // failure, while mode 0 with a refusing building reports only the general one.
    const Case cases[] = {
        {7, false, true, {badMode, failed}},
        {-1, false, true, {badMode, failed}},
        {0, true, true, {failed}},
        {6, true, true, {failed}},
        {1, false, false, {failed}},
    };
    for (const Case& c : cases) {
        eng::MessageBoxRecorder boxes;
        refuse = c.refuse;
        asked.clear();
        EXPECT_EQ(ZRPanelFactory::createBuildingPanel(c.mode, c.withBuilding ? building_.get() : nullptr), nullptr);
        EXPECT_EQ(boxes.messages(), c.boxes) << "mode " << c.mode;
        // Mode 1 is a valid mode, so an empty list shows that the null building was caught before
        // any creator was called.
        if (!c.withBuilding) {
            EXPECT_TRUE(asked.empty());
        }
    }
}

} // namespace
