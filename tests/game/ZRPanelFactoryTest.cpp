#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "UI/ZRBuildingUIServices.h"
#include "UI/ZRPanelFactory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Layer.h"

namespace {

// Each panel operation answers with a layer tagged by its mode, or with none when told to.
class PanelBuildings : public ZRBuildingUIServices {
public:
    eng::Layer* createInfoPanel(ZRMapBuilding* b) override { return panel(0, b); }
    eng::Layer* createUpdateConfirmPanel(ZRMapBuilding* b) override { return panel(1, b); }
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

    bool refuse = false;
    std::vector<ZRMapBuilding*> asked;
};

class ZRPanelFactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZRBuildingUIServices::install(&buildings_);
        building_.reset(ZRMapBuilding::create(0x10101, 2, ZRMapAreaSize(4, 4)));
    }
    void TearDown() override
    {
        ZRBuildingUIServices::install(nullptr);
        eng::AutoreleasePool::current().drain();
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
    EXPECT_EQ(buildings_.asked, std::vector<ZRMapBuilding*>(7, building_.get()));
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
    const Case cases[] = {
        {7, false, true, {badMode, failed}},
        {-1, false, true, {badMode, failed}},
        {0, true, true, {failed}},
        {6, true, true, {failed}},
        {1, false, false, {failed}},
    };
    for (const Case& c : cases) {
        eng::MessageBoxRecorder boxes;
        buildings_.refuse = c.refuse;
        buildings_.asked.clear();
        EXPECT_EQ(ZRPanelFactory::createBuildingPanel(c.mode, c.withBuilding ? building_.get() : nullptr), nullptr);
        EXPECT_EQ(boxes.messages(), c.boxes) << "mode " << c.mode;
        if (!c.withBuilding) {
            EXPECT_TRUE(buildings_.asked.empty());
        }
    }
}

} // namespace
