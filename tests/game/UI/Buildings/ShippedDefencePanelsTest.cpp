// The defences' information panels over the shipped building configuration and pictures:
// each names the troop classes its kind shoots, so the shipped target preferences are in the
// form the panels read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "engine/base/RetainPtr.h"
#include "tests/support/PanelStatistics.h"
#include "tests/support/ShippedBuildingsStage.h"

namespace {

class ShippedDefencePanelsTest : public ::testing::Test {
protected:
    void SetUp() override { ShippedBuildingsStage::open(); }
    void TearDown() override
    {
        kept_.clear();
        ShippedBuildingsStage::close();
    }

    // The factory's building of that kind at level 1, kept for the test.
    ZRMapBuilding* made(int type)
    {
        ZRMapBuilding* building = ZRMapBuildingFactory::createMapBuilding(type, 1);
        if (building) {
            kept_.emplace_back(building);
            building->release();
        }
        return building;
    }

    std::vector<eng::RetainPtr<ZRMapBuilding>> kept_;
};

TEST_F(ShippedDefencePanelsTest, EveryDefenceNamesTheTroopClassesItShoots)
{
    struct Case {
        const char* name;
        int type;
        const char* targets;
    };
    const Case cases[] = {
        {"cannon", ZR_BUILDING_CANNON, "攻击目标：地面"},
        {"mortar", ZR_BUILDING_MORTAR, "攻击目标：地面"},
        {"archer tower", ZR_BUILDING_ARCHER_TOWER, "攻击目标：地面、空中"},
        {"air defence", ZR_BUILDING_AIR_DEFENSE, "攻击目标：空中"},
        {"lightning tower", ZR_BUILDING_LIGHTNING_TOWER, "攻击目标：地面、空中"},
        {"fire tower", ZR_BUILDING_FIRE_TOWER, "攻击目标：地面"},
        {"blizzard tower", ZR_BUILDING_BLIZZARD_TOWER, "攻击目标：地面、空中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMapBuilding* defence = made(c.type);
        ASSERT_NE(defence, nullptr);
        ZRMediumBasePanel* panel = defence->onCreateInfoPanel();
        ASSERT_NE(panel, nullptr);
        const std::vector<const ZRDefenseBuildingPropery*> blocks = statisticsBlocksIn<ZRDefenseBuildingPropery>(*panel);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(statisticsRow(*blocks[0], "攻击目标："), c.targets);
    }
}

} // namespace
