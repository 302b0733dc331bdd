/*
 * Checks the factory call that turns a mode number and a building into a panel, or into null
 * together with message boxes. Modes 0 and 1 are answered by a stub building that notes each
 * request in a shared list, while the other panels are asked of real buildings set up from the
 * fixture configuration. The fixture rebuilds the global caches and clears the stub's shared
 * variables before each test, so no test sees what another left. Recorders standing in scope
 * around the calls catch the boxes and log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRHall.h"
#include "Building/ZRLaboratory.h"
#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Building/ZRWall.h"
#include "UI/Buildings/ZRTrainPanel.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPanelFactory.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/LogCapture.h"

namespace {

// Gets one entry per request in call order, so the same building appears twice when both of its
// panels are asked for. The pointers are not owned and are only compared.
std::vector<ZRMapBuilding*> asked;
// While true, the stub still notes the request but returns null, which lets a test tell a refused
// request from one that was never made.
bool refuse = false;

// Every building answers the information and upgrade panels itself, with a panel tagged by
// its mode, or with none when told to.
class PanelBuilding : public ZRMapBuilding {
public:
    // The building comes back autoreleased, so a caller that needs it past the next drain has to
    // retain it, as the fixture does with a RetainPtr.
    static PanelBuilding* make()
    {
        auto* building = new PanelBuilding();
        building->setTypeCode(0x10101);
        building->setLevel(2);
        building->autorelease();
        return building;
    }
    ZRMediumBasePanel* onCreateInfoPanel() override { return panel(0); }
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override { return panel(1); }

    // The request is noted before the refusal is looked at, so a refused call counts too. The tag
    // carries the mode out to the test: a panel tagged 1 can only have come from the upgrade hook.
    ZRMediumBasePanel* panel(int mode)
    {
        asked.push_back(this);
        if (refuse)
            return nullptr;
        ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
        if (panel)
            panel->setTag(mode);
        return panel;
    }
};

// The kinds' own panels come from a real barracks, laboratory, magic tower, wall and town hall
// (the last three of the magic-tower configuration).
class ZRPanelFactoryTest : public ::testing::Test {
protected:
    // The order matters: the resource root and search paths must be set before any plist or
    // configuration is read, and the caches are emptied first so that entries loaded by earlier
    // tests cannot answer. A failed ASSERT leaves this method early and skips the test body, but
    // TearDown still runs with some members empty.
    void SetUp() override
    {
        // The medium frame's pictures and title font; the buildings' and technologies' entries.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES);
        eng::FileUtils::getInstance().setSearchPaths({"popups", "magic_towers"});
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        ZRMapBuildingFactory::purgeConfig();
        TechnologyConfigCache::getInstance()->purge();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        // The technology panel's frame; the panels skip whatever other picture is missing.
        eng::Texture2D* frame = eng::Texture2D::createBlank("bg_box3.jpg", 800, 600);
        eng::SpriteFrameCache::getInstance().addSpriteFrame(
            eng::SpriteFrame::createWithTexture(frame, eng::Rect(0, 0, 800, 600)), "bg_box3.jpg");
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_NE(config_.get(), nullptr);
        asked.clear();
        refuse = false;
        building_.reset(PanelBuilding::make());

        ZRMagicTower* tower = ZRMagicTower::createMagicTower(ZR_BUILDING_LIGHTNING_TOWER);
        // The tower is initialised before tower_ takes it, so a failed init leaves tower_ empty
        // and TearDown passes over it. The wall and the hall follow the same pattern.
        ASSERT_TRUE(tower->init(config_->dictionaryForKey("lightning_tower"), 1));
        tower_.reset(tower);
        ZRWall* wall = ZRWall::create(1);
        ASSERT_TRUE(wall->init(config_->dictionaryForKey("wall"), 1));
        wall_.reset(wall);
        ZRHall* hall = ZRHall::create(1);
        ASSERT_TRUE(hall->init(config_->dictionaryForKey("hall"), 1));
        hall_.reset(hall);
        barrack_.reset(ZRBarrack::create(1, ZRMapAreaSize(3, 3)));
        laboratory_.reset(ZRLaboratory::createLaboratory());
    }
    void TearDown() override
    {
        // The real buildings are cleared up while they are still held and the caches are still
        // filled. The null check covers a SetUp that stopped halfway.
        for (ZRMapBuilding* building : {tower_.get(), wall_.get(), hall_.get(), barrack_.get(), laboratory_.get()}) {
            if (building)
                building->clearUp();
        }
        tower_.reset();
        wall_.reset();
        hall_.reset();
        barrack_.reset();
        laboratory_.reset();
        building_.reset();
        // Dropping the references comes first and the drain second, so that objects still waiting
        // in the pool go before the caches are purged below.
        eng::AutoreleasePool::current().drain();
        TechnologyConfigCache::getInstance()->purge();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    // A null panel, a panel of another class and a missing label all give "no title", so a wrong
    // result shows up as a failed comparison instead of a crash.
    static std::string titleOf(const eng::Layer* panel)
    {
        const auto* standard = dynamic_cast<const ZRMediumBasePanel*>(panel);
        const eng::LabelBMFont* title = standard ? standard->getTitleLabel() : nullptr;
        return title ? title->getString() : "no title";
    }

    eng::RetainPtr<eng::Dictionary> config_;
    eng::RetainPtr<ZRMapBuilding> building_;
    eng::RetainPtr<ZRMapBuilding> tower_;
    eng::RetainPtr<ZRMapBuilding> wall_;
    eng::RetainPtr<ZRMapBuilding> hall_;
    eng::RetainPtr<ZRMapBuilding> barrack_;
    eng::RetainPtr<ZRMapBuilding> laboratory_;
};

using Messages = std::vector<eng::MessageBoxRecorder::Message>;

TEST_F(ZRPanelFactoryTest, TheInformationAndUpgradePanelsComeFromTheBuilding)
{
    eng::MessageBoxRecorder boxes;
    for (int mode = 0; mode <= 1; ++mode) {
        eng::Layer* panel = ZRPanelFactory::createBuildingPanel(mode, building_.get());
        ASSERT_NE(panel, nullptr) << mode;
        EXPECT_EQ(panel->getTag(), mode);
    }
    // Two copies of the same pointer: one request for mode 0 and one for mode 1. A second request
    // for either mode would make the list longer and fail here.
    EXPECT_EQ(asked, std::vector<ZRMapBuilding*>(2, building_.get()));
    EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(ZRPanelFactoryTest, TheKindsPanelsComeFromTheirBuildings)
{
    eng::MessageBoxRecorder boxes;
    eng::Layer* choice = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_CONVERT_SELECT, tower_.get());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(titleOf(choice), "魔法塔转换");
    EXPECT_EQ(static_cast<ZRMediumBasePanel*>(choice)->getBuilding(), tower_.get());

    eng::Layer* line = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_ONE_KEY_UPDATE, wall_.get());
    ASSERT_NE(line, nullptr);
    // The wall was initialised with 1 in SetUp, and the title offers the level after it, 2.
    EXPECT_EQ(titleOf(line), "一键升到 2 级");
    EXPECT_EQ(static_cast<ZRMediumBasePanel*>(line)->getBuilding(), wall_.get());

    eng::Layer* technology = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_TECHNOLOGY, hall_.get());
    // The cast gives null both for a missing panel and for one of another class, so this single
    // check covers both.
    EXPECT_NE(dynamic_cast<ZRTechnologyPanel*>(technology), nullptr);

    eng::Layer* training = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_TRAIN_TROOP, barrack_.get());
    EXPECT_NE(dynamic_cast<ZRTrainPanel*>(training), nullptr);
    eng::Layer* research = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_EXPERIMENT, laboratory_.get());
    ASSERT_NE(research, nullptr);
    EXPECT_EQ(static_cast<ZRMediumBasePanel*>(research)->getBuilding(), laboratory_.get());

    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(boxes.messages().empty());
}

// Each of the five kind-specific modes is tried on two buildings that cannot serve it.
TEST_F(ZRPanelFactoryTest, AKindsPanelAskedOfAnotherKindIsRefusedAndLogged)
{
    struct Case {
        int mode;
        ZRMapBuilding* building;
    };
    const Case cases[] = {
        {PANEL_BUILDING_MODE_TRAIN_TROOP, building_.get()},
        {PANEL_BUILDING_MODE_TRAIN_TROOP, laboratory_.get()},
        {PANEL_BUILDING_MODE_EXPERIMENT, barrack_.get()},
        {PANEL_BUILDING_MODE_EXPERIMENT, wall_.get()},
        {PANEL_BUILDING_MODE_CONVERT_SELECT, building_.get()},
        {PANEL_BUILDING_MODE_CONVERT_SELECT, wall_.get()},
        {PANEL_BUILDING_MODE_ONE_KEY_UPDATE, tower_.get()},
        {PANEL_BUILDING_MODE_ONE_KEY_UPDATE, hall_.get()},
        {PANEL_BUILDING_MODE_TECHNOLOGY, building_.get()},
        {PANEL_BUILDING_MODE_TECHNOLOGY, wall_.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " of type 0x" << std::hex << c.building->getTypeCode());
        // Both recorders live for one case only, so a box or line from the case before cannot
        // satisfy this one. The expected value is exactly one message with the same text in both
        // of its fields.
        eng::MessageBoxRecorder boxes;
        LogCapture log;
        EXPECT_EQ(ZRPanelFactory::createBuildingPanel(c.mode, c.building), nullptr);
        EXPECT_EQ(boxes.messages(), (Messages{{"生成panel失败", "生成panel失败"}}));
        EXPECT_TRUE(log.contains("has no panel of mode " + std::to_string(c.mode))) << log.all();
    }
    // The stub was the building in three of the cases. An empty list shows that a refused mode
    // does not fall back to its information or upgrade panel.
    EXPECT_TRUE(asked.empty());
}

// An unknown mode gives two boxes, first the mode error and then the general failure; the lists
// are compared in order. A refusing building or a null one gives the general failure alone, for
// mode 6 as for mode 1.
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
        {1, true, true, {failed}},
        {1, false, false, {failed}},
        {6, false, false, {failed}},
    };
    for (const Case& c : cases) {
        eng::MessageBoxRecorder boxes;
        // The row's flag is copied to the file-level variable, which is the one the stub reads.
        refuse = c.refuse;
        // The two refusing rows each leave an entry, which would otherwise still be there when the
        // rows without a building expect an empty list.
        asked.clear();
        EXPECT_EQ(ZRPanelFactory::createBuildingPanel(c.mode, c.withBuilding ? building_.get() : nullptr), nullptr);
        EXPECT_EQ(boxes.messages(), c.boxes) << "mode " << c.mode;
        if (!c.withBuilding) {
            EXPECT_TRUE(asked.empty());
        }
    }
}

} // namespace
