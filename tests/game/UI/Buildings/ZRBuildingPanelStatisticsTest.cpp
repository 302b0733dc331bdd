// Building panels with their statistics block: every kind's information panel holds the block
// of its current level, its upgrade confirmation the block with the next level's increases,
// once, at 0.44 x 0.24 of the content; over the shipped building configuration and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Building/ZRAirDefense.h"
#include "Building/ZRArcherTower.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRBuilderHut.h"
#include "Building/ZRCannon.h"
#include "Building/ZRGoldMine.h"
#include "Building/ZRGoldStorage.h"
#include "Building/ZRHall.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRMotar.h"
#include "Building/ZRSunWell.h"
#include "Building/ZRWall.h"
#include "Building/ZRWaterStorage.h"
#include "UI/Buildings/ZRArmyCampProperty.h"
#include "UI/Buildings/ZRBarrackProperty.h"
#include "UI/Buildings/ZRBuilderHutProperty.h"
#include "UI/Buildings/ZRDefenseBuildingPropery.h"
#include "UI/Buildings/ZRHallProperty.h"
#include "UI/Buildings/ZRProductBuildingProperty.h"
#include "UI/Buildings/ZRStorageBuildingProperty.h"
#include "UI/Buildings/ZRWallProperty.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/PanelStatistics.h"
#include "tests/support/ShippedBuildingsStage.h"

namespace {

// Casts through the address, so a block of another class gives null and false rather than an
// exception. A class derived from Property would match too. Each instantiation is a plain function
// whose address fits the isKind column of the case table.
template <typename Property>
bool isA(const ZRBaseProperty& block)
{
    return dynamic_cast<const Property*>(&block) != nullptr;
}

class ZRBuildingPanelStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { ShippedBuildingsStage::open(); }
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so without this line the buildings would be
        // released after the stage they were made on had closed.
        kept_.clear();
        ShippedBuildingsStage::close();
    }

    // The building made with its kind's shipped entry at that level, kept for the test.
    template <typename Building>
    Building* made(Building* building, int type, int level)
    {
        // Held before anything else touches it, so the building stays alive for the rest of the
        // test even when init fails. The type code is set before init, so init runs on a building
        // that already carries its type.
        kept_.emplace_back(building);
        building->setTypeCode(type);
        // A non-fatal check, because a fatal one cannot stand in a function that returns a value.
        // The building is returned even when init reports failure.
        EXPECT_TRUE(building->init(ZRMapBuildingFactory::getBuildingConfigByType(type), level));
        return building;
    }

    // Typed by the common base so that buildings of different classes share one list. It grows by
    // one with every call of made and is emptied in TearDown.
    std::vector<eng::RetainPtr<eng::Object>> kept_;
};

TEST_F(ZRBuildingPanelStatisticsTest, EveryPanelHoldsOneBlockOfItsKindAtItsPlaceWithItsFlag)
{
    using Make = std::function<ZRMapBuilding*()>;
    using Panel = std::function<ZRMediumBasePanel*(ZRMapBuilding&)>;
    // The panel makers share one signature over the base class, so any building maker can be
    // paired with any of them in the table.
    const Panel information = [](ZRMapBuilding& b) { return b.onCreateInfoPanel(); };
    const Panel upgrade = [](ZRMapBuilding& b) { return b.onCreateUpdateConfirmPanel(); };
    // The one-key panel is reached through ZRWall. The cast is by reference and would throw
    // std::bad_cast for another building, so this maker belongs in wall rows alone.
    const Panel oneKey = [](ZRMapBuilding& b) { return dynamic_cast<ZRWall&>(b).onCreateOneKeyToUpdateConfirmPanel(); };

    struct Case {
        const char* name;
        Make make;
        Panel panel;
        bool (*isKind)(const ZRBaseProperty&);
        // True where the panel offers the next level, which the test recognises by a plus sign in
        // the hit-point row.
        bool nextLevel;
    };
    // The makers run when a row calls them, not when the table is filled, so the wall's three rows
    // get three separate walls and no panel inherits state from an earlier one. The level appears
    // twice here, once for create and once for init, and the two must agree.
    const Make wall = [&] { return made(ZRWall::create(3), ZR_BUILDING_WALL, 3); };
    const Make camp = [&] { return made(ZRArmyCamp::createArmyCamp(), ZR_BUILDING_ARMY_CAMP, 2); };
    const Make barrack = [&] { return made(ZRBarrack::create(2, ZRMapAreaSize()), ZR_BUILDING_BARRACK, 2); };
    const Make cannon = [&] { return made(ZRCannon::createCannon(), ZR_BUILDING_CANNON, 2); };
    const Make mortar = [&] { return made(ZRMotar::createMotar(), ZR_BUILDING_MORTAR, 2); };
    const Make archer = [&] { return made(ZRArcherTower::createArcherTower(), ZR_BUILDING_ARCHER_TOWER, 2); };
    const Make air = [&] { return made(ZRAirDefense::createAirDefense(), ZR_BUILDING_AIR_DEFENSE, 2); };
    const Make hall = [&] { return made(ZRHall::create(3), ZR_BUILDING_HALL, 3); };
    // The hut is made at level 1 and has an information row alone in the table, with no upgrade
    // row beside it.
    const Make hut = [&] { return made(ZRBuilderHut::create(1), ZR_BUILDING_BUILDER_HUT, 1); };
    const Make mine = [&] { return made(ZRGoldMine::createGoldMine(), ZR_BUILDING_GOLD_MINE, 2); };
    const Make well = [&] { return made(ZRSunWell::createSunWell(), ZR_BUILDING_SUN_WELL, 2); };
    const Make gold = [&] { return made(ZRGoldStorage::createGoldStorage(), ZR_BUILDING_GOLD_STORAGE, 2); };
    const Make water = [&] { return made(ZRWaterStorage::createWaterStorage(), ZR_BUILDING_WATER_STORAGE, 2); };
    // Several buildings share a block class: the cannon, mortar, archer tower and air defence use
    // the defence block, the mine and well the product block, the two storages the storage block.
    // A new building needs its maker above and a row for each panel it can open.
    const std::vector<Case> cases = {
        {"wall, information", wall, information, &isA<ZRWallProperty>, false},
        {"wall, upgrade", wall, upgrade, &isA<ZRWallProperty>, true},
        {"wall, one-key upgrade", wall, oneKey, &isA<ZRWallProperty>, true},
        {"army camp, information", camp, information, &isA<ZRArmyCampProperty>, false},
        {"army camp, upgrade", camp, upgrade, &isA<ZRArmyCampProperty>, true},
        {"barracks, information", barrack, information, &isA<ZRBarrackProperty>, false},
        {"barracks, upgrade", barrack, upgrade, &isA<ZRBarrackProperty>, true},
        {"cannon, information", cannon, information, &isA<ZRDefenseBuildingPropery>, false},
        {"cannon, upgrade", cannon, upgrade, &isA<ZRDefenseBuildingPropery>, true},
        {"mortar, information", mortar, information, &isA<ZRDefenseBuildingPropery>, false},
        {"mortar, upgrade", mortar, upgrade, &isA<ZRDefenseBuildingPropery>, true},
        {"archer tower, information", archer, information, &isA<ZRDefenseBuildingPropery>, false},
        {"archer tower, upgrade", archer, upgrade, &isA<ZRDefenseBuildingPropery>, true},
        {"air defence, information", air, information, &isA<ZRDefenseBuildingPropery>, false},
        {"air defence, upgrade", air, upgrade, &isA<ZRDefenseBuildingPropery>, true},
        {"town hall, information", hall, information, &isA<ZRHallProperty>, false},
        {"town hall, upgrade", hall, upgrade, &isA<ZRHallProperty>, true},
        {"builder hut, information", hut, information, &isA<ZRBuilderHutProperty>, false},
        {"gold mine, information", mine, information, &isA<ZRProductBuildingProperty>, false},
        {"gold mine, upgrade", mine, upgrade, &isA<ZRProductBuildingProperty>, true},
        {"sun well, information", well, information, &isA<ZRProductBuildingProperty>, false},
        {"sun well, upgrade", well, upgrade, &isA<ZRProductBuildingProperty>, true},
        {"gold storage, information", gold, information, &isA<ZRStorageBuildingProperty>, false},
        {"gold storage, upgrade", gold, upgrade, &isA<ZRStorageBuildingProperty>, true},
        {"water storage, information", water, information, &isA<ZRStorageBuildingProperty>, false},
        {"water storage, upgrade", water, upgrade, &isA<ZRStorageBuildingProperty>, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRMapBuilding* building = c.make();
        ZRMediumBasePanel* panel = c.panel(*building);
        // Fatal, since the lines below dereference the panel. It ends the whole test, so the rows
        // after a failing one are not run.
        ASSERT_NE(panel, nullptr);
        // The search is by the base class, so a block of the wrong kind is counted as well.
        // Exactly one block is demanded first and its class checked after, which tells a doubled
        // block apart from a wrong one.
        const std::vector<const ZRBaseProperty*> blocks = statisticsBlocksIn<ZRBaseProperty>(*panel);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_TRUE(c.isKind(*blocks[0]));
        EXPECT_EQ(blocks[0]->getPosition(), statisticsPlaceIn(*panel));
        // The upgrade form writes the hit points as the current value plus the increase; every
        // kind has a hit-point row.
        const std::string hitPoints = statisticsRow(*blocks[0], "生命：");
        // An absent row would come back without a plus sign and so pass for every information
        // case. Demanding text first keeps the next check meaningful.
        ASSERT_FALSE(hitPoints.empty());
        // Compares two booleans, so it fails both ways: an increase shown on an information panel,
        // or one missing from an upgrade panel.
        EXPECT_EQ(hitPoints.find('+') != std::string::npos, c.nextLevel) << hitPoints;
    }
}

TEST_F(ZRBuildingPanelStatisticsTest, TheTownHallsUnlockTableStandsInTheContentByTheContentsSize)
{
    ZRHall* hall = made(ZRHall::create(3), ZR_BUILDING_HALL, 3);
    ZRMediumBasePanel* panel = hall->onCreateUpdateConfirmPanel();
    ASSERT_NE(panel, nullptr);
    const eng::Layer* content = panel->getContentLayer();
    std::vector<const ZRTableView*> tables;
    // Looks at direct children of the content layer only; a table nested deeper would not be
    // found, and the count below would then be 0.
    for (const eng::Node* child : content->getChildren()) {
        if (const auto* table = dynamic_cast<const ZRTableView*>(child))
            tables.push_back(table);
    }
    ASSERT_EQ(tables.size(), 1u);
    // The table is laid out from the whole part of the content width. With a width of 600.7, for
    // example, w is 600, the table starts at x = 46.8 and is 480 wide. The vertical numbers depend
    // on the interface scale alone.
    const float w = std::trunc(content->getContentSize().width);
    const float s = interfaceScale();
    EXPECT_EQ(tables[0]->getPosition(), eng::Point(0.078f * w, 5.0f * s));
    EXPECT_EQ(tables[0]->getViewSize(), eng::Size(0.8f * w, 118.0f * s));
}

TEST_F(ZRBuildingPanelStatisticsTest, TheBarracksUpgradeShowsThePortraitOfTheKindItsNextLevelUnlocks)
{
    // The shipped barracks unlock kind n at level n; the last level (10) unlocks nothing more.
    struct Case {
        int level;
        const char* portrait;
    };
    // Level 1 leads to level 2, which unlocks kind 2, hence soldier_h2.png; level 4 leads to kind
    // 5 in the same way. A null portrait means that no portrait may be shown.
    const Case cases[] = {{1, "soldier_h2.png"}, {4, "soldier_h5.png"}, {10, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ZRBarrack* barrack = made(ZRBarrack::create(c.level, ZRMapAreaSize()), ZR_BUILDING_BARRACK, c.level);
        ZRMediumBasePanel* panel = barrack->onCreateUpdateConfirmPanel();
        ASSERT_NE(panel, nullptr);
        const eng::Layer* content = panel->getContentLayer();
        std::vector<const eng::Sprite*> portraits;
        // Both pictures are searched for in every case, not just the expected one, so a wrong or
        // an additional portrait is collected too and upsets the count or the frame check below.
        for (const char* frame : {"soldier_h2.png", "soldier_h5.png"}) {
            const eng::SpriteFrame* shown = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
            // Without a loaded frame there would be nothing to compare the sprites with, and the
            // level 10 case could pass merely because the picture was missing.
            ASSERT_NE(shown, nullptr) << frame;
            for (const eng::Node* child : content->getChildren()) {
                const auto* sprite = dynamic_cast<const eng::Sprite*>(child);
                if (sprite && sprite->isFrameDisplayed(shown))
                    portraits.push_back(sprite);
            }
        }
        if (!c.portrait) {
            EXPECT_TRUE(portraits.empty());
            continue;
        }
        ASSERT_EQ(portraits.size(), 1u);
        EXPECT_TRUE(portraits[0]->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(c.portrait)));
        // The anchor is the middle of the bottom edge, so the portrait is centred across the
        // content and its feet stand 10 scaled units above the bottom. Unlike the town hall's
        // table, the width is used here without truncation.
        EXPECT_EQ(portraits[0]->getAnchorPoint(), eng::Point(0.5f, 0.0f));
        EXPECT_EQ(portraits[0]->getPosition(),
                  eng::Point(0.5f * content->getContentSize().width, 10.0f * interfaceScale()));
    }
}

}  // namespace
