// Walls: the frame chosen from the two upper neighbours and passed on to the dependents, the
// instant upgrade, the menu, the one-key upgrade panel with its slider, and broken frame lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRWall.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRScale9ControlSlider.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/HomeMapScene.h"
#include "tests/support/TestStage.h"

namespace {

void addFrame(const std::string& name)
{
    TestStage::addBlankFrame(name, 40, 30);
}

std::string frameName(int level, int index)
{
    return "wall_" + std::to_string(level) + "_" + std::to_string(index) + ".png";
}

// The fixture's walls, nine levels as the game's own: level l shows "wall_l_i.png" for frame
// i; levels up to 8 cost 100 l gold, level 9 costs 90 crystal. "wall_bad_lists" breaks the
// list of each level its own way and ends at level 5.
class ZRWallTest : public ::testing::Test {
protected:
    // The stage opens first because the config is read by a bare file name, and the frames are
    // registered before a test creates a wall that shows them. If the config cannot be read, the
    // ASSERT ends SetUp and gtest skips the test body but still runs TearDown.
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR, {"tests/fixtures/walls_traps", "assets/android-img"});
        config_.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        ASSERT_TRUE(config_);
        for (int level = 1; level <= 9; ++level) {
            for (int index = 0; index < 4; ++index)
                addFrame(frameName(level, index));
        }
        for (const char* name : {"wall_ruin.png", "wall_ground.png", "wall_shadow.png", "bg_box1.png", "bg_building_box.png", "icon_updatetop.png",
                                 "building_value_default2.png", "building_value_gold.png", "button_add.png",
                                 "icon_crystal_b.png", "icon_money_b.png", "button_confirm.png"})
            addFrame(name);
        ZRResourcesManager::getInstance()->reset();
        // The director keeps the autoreleased scene once it runs, so scene_ is a plain pointer,
        // good until resetInstance in TearDown. The frame of zero seconds runs the director once
        // without letting game time pass.
        scene_ = new HomeMapScene();
        scene_->init();
        scene_->autorelease();
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_);
        eng::Director::getInstance()->stepFrame(0);
    }

    void TearDown() override
    {
        // The director goes first, so that the scene is let go before the pool is drained and the
        // stage closed. The resource manager is a singleton, reset here and in SetUp to keep its
        // state out of the next test.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        TestStage::close();
    }

    // Places a wall without calling updateWallDirection, so a test that checks joined frames must
    // ask for the refresh itself. The cell is set before the wall enters the scene.
    ZRWall* wallAt(int x, int y, int level = 1, const char* key = "wall")
    {
        ZRWall* wall = ZRWall::create(level);
        EXPECT_TRUE(wall->init(config_->dictionaryForKey(key), level));
        wall->setCoordinate(ZRMapCoordinate(x, y));
        scene_->addMapObject(wall);
        return wall;
    }

    // Finds the name by comparing the address of the displayed frame with the 36 cached wall
    // frames, nine levels of four. The pictures are all blank and of one size, so only the frame
    // object tells them apart.
    static std::string shownFrame(const ZRWall& wall)
    {
        const auto* body = dynamic_cast<const eng::Sprite*>(wall.getBodyNode());
        const eng::SpriteFrame* shown = body ? body->displayFrame() : nullptr;
        for (int level = 1; level <= 9; ++level) {
            for (int index = 0; index < 4; ++index) {
                if (shown && shown == eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName(level, index)))
                    return frameName(level, index);
            }
        }
        return shown ? "another frame" : "no frame";
    }

    // The text of the content layer's label with that tag, or of the first label showing text.
    static std::string labelText(eng::Node* content, int tag)
    {
        const auto* label = dynamic_cast<const eng::LabelProtocol*>(content->getChildByTag(tag));
        return label ? label->getString() : "no label";
    }

    static bool showsText(eng::Node* content, const std::string& text)
    {
        for (const eng::Node* child : content->getChildren()) {
            const auto* label = dynamic_cast<const eng::LabelTTF*>(child);
            if (label && label->getString() == text)
                return true;
        }
        return false;
    }

    static ZRScale9ControlSlider* sliderOf(eng::Node* content)
    {
        for (eng::Node* child : content->getChildren()) {
            if (auto* slider = dynamic_cast<ZRScale9ControlSlider*>(child))
                return slider;
        }
        return nullptr;
    }

    eng::RetainPtr<eng::Dictionary> config_;
    HomeMapScene* scene_ = nullptr;
};

// The frame is a sum: 2 when the wall on (x - 1, y) is absent plus 1 when the one on (x, y - 1) is
// absent. With only the left one standing that is 0 + 1 = 1, with neither 2 + 1 = 3.
TEST_F(ZRWallTest, TheFrameFollowsTheTwoUpperNeighboursInEveryCombination)
{
    struct Case {
        bool left;  // a wall on (x - 1, y)
        bool down;  // a wall on (x, y - 1)
        int frame;
    };
    const Case cases[] = {{true, true, 0}, {true, false, 1}, {false, true, 2}, {false, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << ", down " << c.down);
        std::vector<ZRWall*> placed;
        if (c.left)
            placed.push_back(wallAt(4, 5));
        if (c.down)
            placed.push_back(wallAt(5, 4));
        // The wall is level 3 and its neighbours level 1: walls of different levels join, and the
        // picture comes from the wall's own level.
        ZRWall* wall = wallAt(5, 5, 3);
        wall->updateWallDirection(true);
        EXPECT_EQ(wall->getDirection(), c.frame);
        EXPECT_EQ(shownFrame(*wall), frameName(3, c.frame));
        placed.push_back(wall);
        // The cases share the same cells, so each one clears them; a wall left on (4, 5) would
        // turn the lone-wall case into frame 1.
        for (ZRWall* each : placed)
            scene_->removeMapObject(each);
    }
}

// Each removal is followed by an explicit refresh with false, which leaves the dependents out.
// Once (4, 5) is gone only (5, 4) remains, which gives 2, and without that one 3.
TEST_F(ZRWallTest, RemovingNeighboursAndRefreshingWalksTheFramesBackToALoneWall)
{
    ZRWall* wall = wallAt(5, 5);
    ZRWall* left = wallAt(4, 5);
    ZRWall* down = wallAt(5, 4);
    wall->updateWallDirection(false);
    EXPECT_EQ(wall->getDirection(), 0);
    scene_->removeMapObject(left);
    wall->updateWallDirection(false);
    EXPECT_EQ(wall->getDirection(), 2);
    scene_->removeMapObject(down);
    wall->updateWallDirection(false);
    EXPECT_EQ(wall->getDirection(), 3);
    EXPECT_EQ(shownFrame(*wall), frameName(1, 3));
}

// The row covers (3, 7) to (6, 7), the column (3, 7) to (3, 10), with (3, 7) as the shared corner.
// Later row walls have a wall on x - 1 and none on y - 1, which gives 1; later column walls have
// the opposite, which gives 2. The corner has neither and shows 3, though two walls depend on it.
TEST_F(ZRWallTest, ARefreshWithDependentsRedrawsTheWallsAfterItInARowAndAColumn)
{
    std::vector<ZRWall*> row;
    for (int x = 3; x <= 6; ++x)
        row.push_back(wallAt(x, 7));
    std::vector<ZRWall*> column{row[0]};
    for (int y = 8; y <= 10; ++y)
        column.push_back(wallAt(3, y));
    // Each wall, placed in turn, refreshes itself and the two it leads.
    for (ZRWall* wall : row)
        wall->updateWallDirection(true);
    for (ZRWall* wall : column)
        wall->updateWallDirection(true);
    EXPECT_EQ(row[0]->getDirection(), 3);
    for (std::size_t i = 1; i < row.size(); ++i)
        EXPECT_EQ(row[i]->getDirection(), 1) << "row wall " << i;
    for (std::size_t i = 1; i < column.size(); ++i)
        EXPECT_EQ(column[i]->getDirection(), 2) << "column wall " << i;
    // These accessors return the dependents, not the neighbours that decide this wall's own frame:
    // for (3, 7) the down one is (4, 7), on x + 1, and the left one is (3, 8), on y + 1.
    EXPECT_EQ(row[0]->downNeighborWall(), row[1]);
    EXPECT_EQ(row[0]->leftNeighborWall(), column[1]);

    // Moving (4, 7) away: its dependent is refreshed and stands alone.
    ZRWall* moved = row[1];
    // Fetched before the removal, because a wall outside a map scene finds no neighbours. It is
    // (5, 7), which loses its only upper neighbour and so goes from frame 1 to 3.
    ZRWall* dependent = moved->downNeighborWall();
    scene_->removeMapObject(moved);
    dependent->updateWallDirection(false);
    EXPECT_EQ(dependent->getDirection(), 3);
}

// Init alone draws frame 3 and leaves the direction at -1, meaning not worked out yet. Without a
// scene there are no cells to look at, so the refresh changes neither.
TEST_F(ZRWallTest, AWallOutsideAMapSceneKeepsItsFrame)
{
    ZRWall* wall = ZRWall::create(2);
    ASSERT_TRUE(wall->init(config_->dictionaryForKey("wall"), 2));
    EXPECT_EQ(shownFrame(*wall), frameName(2, 3));
    wall->updateWallDirection(true);
    EXPECT_EQ(wall->getDirection(), -1);
    EXPECT_EQ(wall->leftNeighborWall(), nullptr);
    EXPECT_EQ(shownFrame(*wall), frameName(2, 3));
}

// Level, picture and hit points change in one call, with no building time. Frame 1 stays because
// (2, 2) still stands to the left, hit points follow at 100 per level, and the neighbour keeps
// level 3.
TEST_F(ZRWallTest, AnUpgradeShowsTheNextLevelAtOnceAndStaysIdle)
{
    ZRWall* left = wallAt(2, 2, 3);
    ZRWall* wall = wallAt(3, 2, 3);
    wall->updateWallDirection(true);
    wall->upgrade();
    EXPECT_EQ(wall->getLevel(), 4);
    EXPECT_EQ(wall->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(shownFrame(*wall), frameName(4, 1));
    EXPECT_EQ(wall->getmaxHP(), 400);
    EXPECT_EQ(left->getLevel(), 3);
    eng::Director::getInstance()->stepFrame(5.0f);
    EXPECT_EQ(wall->getLevel(), 4);
}

TEST_F(ZRWallTest, InitDrawsTheLoneWallFrameAndGroundButNoShadowOrEffects)
{
    // The entry names a shadow, explosion and dust scales and sounds as other kinds have.
    ZRWall* wall = ZRWall::create(2);
    ASSERT_TRUE(wall->init(config_->dictionaryForKey("wall_shaded"), 2));
    EXPECT_EQ(wall->getTypeCode(), ZR_BUILDING_WALL);
    EXPECT_EQ(wall->getLevel(), 2);
    EXPECT_EQ(wall->getDirection(), -1);
    EXPECT_EQ(shownFrame(*wall), frameName(2, 3));
    const auto* ground = dynamic_cast<const eng::Sprite*>(wall->getGroundNode());
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName("wall_ground.png")));
    const auto* shadow = dynamic_cast<const eng::Sprite*>(wall->getShadowNode());
    // The shadow node still exists, only without a frame, so code that shows or hides it needs no
    // special case for walls.
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->displayFrame(), nullptr);
    EXPECT_EQ(wall->getBoomScale(), 0.0f);
    EXPECT_EQ(wall->getMistScale(), 0.0f);
    EXPECT_EQ(wall->getBodyNode()->getAnchorPoint(), eng::Point(0.5f, 0.38f));
    EXPECT_EQ(wall->getGroundNode()->getAnchorPoint(), eng::Point(0.5f, 0.38f));
    EXPECT_EQ(wall->getAreaSize().w, 1u);
    EXPECT_EQ(wall->getmaxHP(), 200);
    ASSERT_NE(wall->getDeadMusic(), nullptr);
    EXPECT_EQ(wall->getDeadMusic()->count(), 1u);
}

// The level is applied in upgrade() itself, so a wall has nothing left to finish. Were this call
// to raise it too, the wall would stand at level 4 with 400 hit points.
TEST_F(ZRWallTest, FinishingAnUpgradeOnItsOwnDoesNothing)
{
    ZRWall* wall = wallAt(4, 4, 3);
    wall->updateWallDirection(true);
    wall->finishUpgrade(false);
    EXPECT_EQ(wall->getLevel(), 3);
    EXPECT_EQ(wall->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_EQ(shownFrame(*wall), frameName(3, 3));
    EXPECT_EQ(wall->getmaxHP(), 300);
}

TEST_F(ZRWallTest, ARecoveredWallStandsAgainAndFollowsNeighboursPlacedMeanwhileWithoutAReload)
{
    ZRWall* wall = wallAt(6, 6, 2);
    wall->updateWallDirection(true);
    wall->setRuinFlag(true);
    wall->recover();
    ASSERT_FALSE(wall->getBodyNode()->isVisible());
    ASSERT_NE(wall->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
    wallAt(5, 6, 2);
    ZRWall* below = wallAt(6, 7, 2);
    // Placed without a refresh, this wall still shows the lone frame. Checking that first means
    // the later change to frame 2 has to come from the recovery.
    ASSERT_EQ(shownFrame(*below), frameName(2, 3));
    // A reload would read the owner's technology again, and the own base has none.
    wall->setTechHp(40);

    eng::Director::getInstance()->stepFrame(0.1f);
    EXPECT_FALSE(wall->getRuinFlag());
    EXPECT_TRUE(wall->getBodyNode()->isVisible());
    EXPECT_TRUE(wall->getShadowNode()->isVisible());
    EXPECT_EQ(wall->getGroundNode()->getChildByTag(ZR_BUILDING_CHILD_TAG_RUIN), nullptr);
    EXPECT_EQ(wall->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS), nullptr);
    // A wall was placed on (5, 6) during the ruin and (6, 5) is empty, so standing up must work
    // out frame 1 anew instead of bringing back the old frame 3.
    EXPECT_EQ(shownFrame(*wall), frameName(2, 1));
    // The dependent on (6, 7) joins the wall standing again above it.
    EXPECT_EQ(shownFrame(*below), frameName(2, 2));
    EXPECT_EQ(wall->getTechHp(), 40);
}

// The menu is a set of bit flags. Both upgrade buttons need the own base and a next level: level 8
// still has them, level 9 does not, and neither does a level 3 wall seen on a visit.
TEST_F(ZRWallTest, TheMenuOffersTheLineButtonsAndUpgradesOnlyInTheOwnBaseBelowTheTopLevel)
{
    constexpr int kLineAndInfo = ZR_BUILDING_MENU_INFO | ZR_BUILDING_MENU_SELECT_LINE;
    constexpr int kUpgrades = ZR_BUILDING_MENU_UPGRADE | ZR_BUILDING_MENU_ONE_KEY_UPGRADE;
    struct Case {
        ZR_MAP_SCENE_STATE state;
        int level;
        int menu;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, 1, kLineAndInfo | kUpgrades},
        {ZR_MAP_SCENE_STATE_HOME, 8, kLineAndInfo | kUpgrades},
        // The top of the nine levels: there is no level to upgrade to.
        {ZR_MAP_SCENE_STATE_HOME, 9, kLineAndInfo},
        {ZR_MAP_SCENE_STATE_VISIT, 3, kLineAndInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << ", level " << c.level);
        scene_->setSceneState(c.state);
        ZRWall* wall = wallAt(8, 8, c.level);
        EXPECT_EQ(wall->onCreateBuildingMenu(), c.menu);
        // After the line was chosen the next menu rotates it, once.
        wall->setLineMenuFlag(true);
        // One bit is exchanged and the rest of the menu stays. Building the menu also clears the
        // flag, so the call is not a plain query: calling it again gives the first menu back.
        EXPECT_EQ(wall->onCreateBuildingMenu(), (c.menu & ~ZR_BUILDING_MENU_SELECT_LINE) | ZR_BUILDING_MENU_ROTATE_LINE);
        EXPECT_FALSE(wall->getLineMenuFlag());
        EXPECT_EQ(wall->onCreateBuildingMenu(), c.menu);
        scene_->removeMapObject(wall);
    }
}

// The price is that of the next level: a level 6 wall pays 100 * 7 = 700 gold, a level 8 wall the
// 90 crystal of level 9. Twelve walls of level 6 come to 8400, three of level 8 to 270. Caption
// and digit image change with the currency.
TEST_F(ZRWallTest, TheOneKeyPanelChoosesAmongTheWallsOfTheLevelAndPricesTheChoice)
{
    struct Case {
        int walls;
        int level;
        const char* caption;
        const char* digits;
        int unitCost;
    };
    const Case cases[] = {
        {1, 6, "所需金币:", "number/number_5.png", 700},
        {12, 6, "所需金币:", "number/number_5.png", 700},
        {3, 8, "所需水晶:", "number/number_11.png", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.walls << " walls of level " << c.level);
        std::vector<ZRWall*> walls;
        // The walls stand two cells apart and do not join, so the count goes by level and not
        // along a connected line. The wall one level higher must stay out of it.
        for (int i = 0; i < c.walls; ++i)
            walls.push_back(wallAt(2 + 2 * i, 20, c.level));
        ZRWall* other = wallAt(2, 30, c.level + 1);
        ZRWall* wall = walls.back();
        ZRMediumBasePanel* panel = wall->onCreateOneKeyToUpdateConfirmPanel();
        ASSERT_NE(panel, nullptr);
        eng::Node* content = panel->getContentLayer();
        EXPECT_EQ(wall->getOneKeyUpateCount(), c.walls);
        EXPECT_EQ(labelText(content, ZRWall::kChosenCountTag), std::to_string(c.walls));
        EXPECT_EQ(labelText(content, ZRWall::kTotalCostTag), std::to_string(c.walls * c.unitCost));
        EXPECT_TRUE(showsText(content, c.caption));
        EXPECT_TRUE(showsText(content, std::to_string(c.walls)));
        const auto* digits = dynamic_cast<const eng::LabelAtlas*>(content->getChildByTag(ZRWall::kTotalCostTag));
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getCharMapFile(), c.digits);
        ZRScale9ControlSlider* slider = sliderOf(content);
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 1);
        EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), static_cast<float>(c.walls));
        EXPECT_FLOAT_EQ(slider->getValue(), static_cast<float>(c.walls));
        ASSERT_NE(panel->getConfirmBtn(), nullptr);

        // The slider's choice, cut to a whole count, reprices the upgrade.
        if (c.walls >= 5) {
            // Moving the slider updates the wall's count and both labels at once. Cutting 5.7
            // gives 5 walls and 3500 gold; rounding would give 6 and 4200.
            slider->setValue(5.7f);
            EXPECT_EQ(wall->getOneKeyUpateCount(), 5);
            EXPECT_EQ(labelText(content, ZRWall::kChosenCountTag), "5");
            EXPECT_EQ(labelText(content, ZRWall::kTotalCostTag), std::to_string(5 * c.unitCost));
        }
        // A value below one wall still covers this wall.
        slider->setValue(0);
        EXPECT_EQ(wall->getOneKeyUpateCount(), 1);
        // An ordinary upgrade confirmation covers the wall alone again.
        EXPECT_NE(wall->onCreateUpdateConfirmPanel(), nullptr);
        EXPECT_EQ(wall->getOneKeyUpateCount(), 1);
        for (ZRWall* each : walls)
            scene_->removeMapObject(each);
        scene_->removeMapObject(other);
        eng::AutoreleasePool::current().drain();
    }
}

TEST_F(ZRWallTest, BrokenFrameListsAreLoggedAndLeaveTheBodyAsItIs)
{
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it must be put back before the test returns. The
    // checks up to there are EXPECT and not ASSERT, since an early return would leave the logger
    // with a dead vector.
    eng::LogSink previous = eng::setLogSink([&errors](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error)
            errors.push_back(line);
    });
    struct Case {
        int level;
        const char* fault;
    };
    // Three frames; a text instead of a list; a list with a dictionary in it; five frames;
    // no list at all.
    const Case cases[] = {{1, "holds 3 frames"}, {2, "no frame list"}, {3, "no frame name"},
                          {4, "holds 5 frames"}, {5, "no frame list"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        errors.clear();
        // The good wall on (9, 10) makes the refresh want frame 1 and not the lone frame 3, so an
        // unchanged picture shows that the broken list was refused, not that nothing had to
        // change.
        ZRWall* neighbour = wallAt(9, 10, 1);
        ZRWall* wall = wallAt(10, 10, c.level, "wall_bad_lists");
        const std::string before = shownFrame(*wall);
        wall->updateWallDirection(true);
        EXPECT_EQ(shownFrame(*wall), before);
        // A list of three or five frames does have an entry at index 1, and still no name is
        // given: a list counts only with exactly four frames.
        EXPECT_EQ(wall->wallFrameName(c.level, 1), "");
        bool named = false;
        for (const std::string& line : errors)
            named = named || line.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named);
        // The panel does not depend on the wall pictures. At level 5, the last of this entry,
        // there is no next level to price, and a panel is still made.
        EXPECT_NE(wall->onCreateOneKeyToUpdateConfirmPanel(), nullptr);
        scene_->removeMapObject(wall);
        scene_->removeMapObject(neighbour);
    }
    // The entry has no ruin frame either, and says so when a wall takes it.
    bool ruinNamed = false;
    // The list is cleared at the start of each case, so what it holds here comes from the last
    // case alone.
    for (const std::string& line : errors)
        ruinNamed = ruinNamed || line.find("no ruin frame") != std::string::npos;
    EXPECT_TRUE(ruinNamed);
    eng::setLogSink(previous);
}

}  // namespace
