/*
 * Checks the sliding drawer, the row of option buttons and the paid revive of the terrain overlay
 * on a war map. Each test opens a scene from a made-up war reply, fetches its overlay, presses
 * buttons or steps time, and reads back positions, captions, dialogs, toasts or queued requests.
 * The gem balance and the request queue outlive a single test, so the fixture restores the one and
 * empties the other. Tests pick option buttons by index, which relies on their left-to-right order
 * in the row.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/controls/ControlButton.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "tests/game/UI/ClanWar/TerrainOverlayFixture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/ToastRecorder.h"

namespace {

class ZRTerrainUILayerDrawerTest : public TerrainOverlayFixture {
protected:
    void SetUp() override
    {
        TerrainOverlayFixture::SetUp();
        gemsBefore_ = ZRResourcesManager::getInstance()->getCurrentDiamond();
        // Emptied after the base set-up, so nothing queued there is counted as a request of the
        // test.
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRResourcesManager::getInstance()->setCurrentDiamond(gemsBefore_);
        dropQueuedRequests();
        TerrainOverlayFixture::TearDown();
    }

    // Where the drawer stands before it slid: the visible top-right corner, 10 in.
    static float restingY() { return VisibleArea::rightTop().y; }

    // How far the collapsed drawer is raised above its resting place. The first three terms give
    // the gap between the panel's top and the strip's top edge; taking off the bar's height leaves
    // the strip just below the bar. For example, with a panel 356 high, a strip 40 high centred at
    // 40 and a bar of 60, the gap is 296 and the slide 236.
    static float slide(ZRTerrainUILayer* layer)
    {
        const eng::ControlButton* strip = layer->getDrawerToggle();
        return layer->getInfoPanel()->getContentSize().height - strip->getPositionY() -
               strip->getContentSize().height / 2 - layer->getTopBar()->getContentSize().height;
    }

    // Sends the event straight to the control, so neither the touch dispatch nor the strip's place
    // on screen matters.
    static void toggle(ZRTerrainUILayer* layer)
    {
        layer->getDrawerToggle()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    }

    // Keeps the order of the area's children and skips nodes that are not buttons. The pointers
    // are good only until the row is rebuilt, so fetch them again after a refresh.
    static std::vector<ZRButton*> optionButtons(ZRTerrainUILayer* layer)
    {
        std::vector<ZRButton*> found;
        for (eng::Node* child : layer->getOptionArea()->getChildren())
            if (auto* button = dynamic_cast<ZRButton*>(child))
                found.push_back(button);
        return found;
    }

    unsigned gemsBefore_ = 0;
};

TEST_F(ZRTerrainUILayerDrawerTest, TheDrawerCollapsesAtOnceUnderTheTopBar)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    eng::Scale9Sprite* drawer = layer->getInfoPanel();
    const float s = interfaceScale();
    EXPECT_EQ(drawer->getContentSize(), eng::Size(300 * s, 356 * s));
    // The caption and arrow are read before the slide has had its time: they tell the state the
    // drawer is heading for, not where it is.
    EXPECT_EQ(layer->getDrawerCaption()->getString(), "展开显示消息");
    EXPECT_FLOAT_EQ(layer->getDrawerArrow()->getScaleY(), 1);
    stepSeconds(0.7f);
    EXPECT_NEAR(drawer->getPositionY(), restingY() + slide(layer), 0.01f);
    // The strip's top edge now meets the top bar's lower edge.
    const eng::ControlButton* strip = layer->getDrawerToggle();
    // The strip's position is relative to the drawer, so it is converted to world space before it
    // is compared with the bar. This checks the visible result without relying on the formula in
    // slide().
    const float stripTop = drawer->convertToWorldSpace(
        eng::Point{0, strip->getPositionY() + strip->getContentSize().height / 2}).y;
    EXPECT_NEAR(stripTop, VisibleArea::top().y - layer->getTopBar()->getContentSize().height, 0.01f);

    toggle(layer);
    EXPECT_EQ(layer->getDrawerCaption()->getString(), "收起隐藏消息");
    EXPECT_FLOAT_EQ(layer->getDrawerArrow()->getScaleY(), -1);
    stepSeconds(1.1f);
    EXPECT_NEAR(drawer->getPositionY(), restingY(), 0.01f);
}

TEST_F(ZRTerrainUILayerDrawerTest, TwoPressesInTheMiddleOfASlideEndWhereTheLastPoints)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    stepSeconds(0.3f);
    toggle(layer);
    // The presses land while the drawer is still moving: it was going up, turns down, then turns
    // up again. The end point must come from the fixed resting place; a slide measured from the
    // position at the press would stop short or go too far.
    stepSeconds(0.2f);
    toggle(layer);
    EXPECT_EQ(layer->getDrawerCaption()->getString(), "展开显示消息");
    stepSeconds(1.5f);
    EXPECT_NEAR(layer->getInfoPanel()->getPositionY(), restingY() + slide(layer), 0.01f);
    // One more press mid-way down and the drawer is down again.
    toggle(layer);
    // Three presses from the raised state mean down, up and down, so an odd number ends with the
    // drawer open.
    stepSeconds(0.4f);
    toggle(layer);
    stepSeconds(0.1f);
    toggle(layer);
    EXPECT_EQ(layer->getDrawerCaption()->getString(), "收起隐藏消息");
    stepSeconds(1.5f);
    EXPECT_NEAR(layer->getInfoPanel()->getPositionY(), restingY(), 0.01f);
}

// One row of the table: the own state, the expected width before scaling, and the pictures from
// left to right. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct OptionRowCase {
    const char* name;
    int state;
    float width;
    std::vector<const char*> pictures;
};

// WithParamInterface adds GetParam() to the existing fixture, so the parameterised test keeps
// optionButtons() and the saved gem balance.
class ZRTerrainOptionRowTest : public ZRTerrainUILayerDrawerTest, public ::testing::WithParamInterface<OptionRowCase> {};

TEST_P(ZRTerrainOptionRowTest, TheRowFollowsTheOwnState)
{
    const OptionRowCase& row = GetParam();
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2, row.state));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    eng::Node* area = layer->getOptionArea();
    ASSERT_NE(area, nullptr);
    const float s = interfaceScale();
    EXPECT_EQ(area->getContentSize(), eng::Size(row.width * s, 68 * s));
    EXPECT_EQ(area->getPosition(), VisibleArea::bottom() + eng::Point(0, 30 * s));
    const std::vector<ZRButton*> buttons = optionButtons(layer);
    ASSERT_EQ(buttons.size(), row.pictures.size());
    // Running left edge of the next button. Positions are centres, so half the width is taken off
    // before comparing, and each button moves the edge on by its width plus a scaled gap of 8.
    float left = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const eng::Size& size = buttons[i]->getContentSize();
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX() - size.width / 2, left) << row.pictures[i];
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(), size.height / 2) << row.pictures[i];
        EXPECT_EQ(buttons[i]->getTouchPriority(), -130);
        EXPECT_TRUE(buttons[i]->getBackgroundSpriteForState(eng::ControlState::Normal)->getOriginalSize() ==
                    eng::SpriteFrameCache::getInstance().spriteFrameByName(row.pictures[i])->getOriginalSize());
        left += size.width + 8 * s;
    }
    // Refreshed twice, the overlay still has one row.
    layer->upsetView();
    layer->upsetView();
    EXPECT_EQ(childrenAtDepth(layer, 6).size(), 1u);
    // Only the old address is compared. The refresh has put a new area in its place, so the old
    // pointer must not be followed.
    EXPECT_NE(layer->getOptionArea(), area);
}

// Every button accounts for 161 units of width: 161 for the lone revive and 483 for the three
// actions, which are the same in the normal and the battle state.
INSTANTIATE_TEST_SUITE_P(
    States, ZRTerrainOptionRowTest,
    ::testing::Values(OptionRowCase{"Recovering", STRONGHOLD_STATE_RECOVERING, 161, {"btn_map_resurrection.png"}},
                      OptionRowCase{"Normal", STRONGHOLD_STATE_NORMAL, 483,
                                    {"btn_map_move.png", "btn_map_battle.png", "btn_map_support.png"}},
                      OptionRowCase{"InBattle", STRONGHOLD_STATE_IN_BATTLE, 483,
                                    {"btn_map_move.png", "btn_map_battle.png", "btn_map_support.png"}}),
    [](const ::testing::TestParamInfo<OptionRowCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainUILayerDrawerTest, TheEndOfTheOwnRecoverySwapsReviveForTheThreeActions)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2, STRONGHOLD_STATE_RECOVERING));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(optionButtons(overlay(scene)).size(), 1u);
    // No refresh is called here, so the end of the recovery must itself reach the overlay and
    // rebuild the row.
    scene->getSelfStronghold()->recoverDone();
    EXPECT_EQ(optionButtons(overlay(scene)).size(), 3u);
    EXPECT_TRUE(shows(overlay(scene)->getTimerTitle(), "war_title4.png"));
}

TEST_F(ZRTerrainUILayerDrawerTest, ReviveIsOfferedForExactlyItsPrice)
{
    ZRTerrainScene* scene =
        open(MAP_MODEL_WAR, withOwn(warW(2, STRONGHOLD_STATE_RECOVERING), "gem", json_integer(25)));
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    ZRResourcesManager* store = ZRResourcesManager::getInstance();

    // One gem below the price of 25. The box then has a single button, and pressing it must not
    // send anything.
    store->setCurrentDiamond(24);
    layer->repairBtnClick(nullptr, 0);
    EXPECT_EQ(dialogText(scene), "宝石不足，无法快速复活！");
    ASSERT_EQ(dialogButtons(scene).size(), 1u);
    press(dialogButtons(scene)[0]);
    EXPECT_TRUE(takeQueuedRequests().empty());

    // Exactly the price is enough, so the comparison must include equality.
    store->setCurrentDiamond(25);
    press(optionButtons(layer)[0]);
    EXPECT_EQ(dialogText(scene), "复活将消耗您25个宝石，确认复活？");
    ASSERT_EQ(dialogButtons(scene).size(), 2u);
    // Cancel only closes the box.
    press(dialogButtons(scene)[1]);
    EXPECT_FALSE(scene->getDialogLayer()->isVisible());
    EXPECT_TRUE(takeQueuedRequests().empty());
    layer->repairBtnClick(nullptr, 0);
    // Button 0 confirms and button 1 cancels. The box was opened afresh after the cancel, and one
    // confirmation sends one request.
    press(dialogButtons(scene)[0]);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.revive");
}

TEST_F(ZRTerrainUILayerDrawerTest, ANegativePriceIsNeverAffordable)
{
    ZRTerrainScene* scene =
        open(MAP_MODEL_WAR, withOwn(warW(2, STRONGHOLD_STATE_RECOVERING), "gem", json_integer(-5)));
    ASSERT_NE(scene, nullptr);
    // A bare comparison would accept this, as 1000 is more than -5. The sign of the price has to
    // be tested as well.
    ZRResourcesManager::getInstance()->setCurrentDiamond(1000);
    overlay(scene)->repairBtnClick(nullptr, 0);
    EXPECT_EQ(dialogText(scene), "宝石不足，无法快速复活！");
}

TEST_F(ZRTerrainUILayerDrawerTest, TheMoveAndBattleButtonsPointTheNodesOutAndCloseTheNodePanel)
{
    // The own player on node 4, whose only neighbour the ally holds: nothing in reach.
    ZRTerrainScene* scene =
        open(MAP_MODEL_WAR, warMapOf({playerEntryFor(OwnId, 1, 4, 1, 1), playerEntryFor(AllyId, 1, 2, 1, 1)}));
    ASSERT_NE(scene, nullptr);
    const std::vector<ZRButton*> buttons = optionButtons(overlay(scene));
    ASSERT_EQ(buttons.size(), 3u);
    // Buttons follow the order of the row's pictures, so index 0 is move and index 1 is battle.
    const struct {
        ZRButton* button;
        const char* toast;
    } cases[] = {{buttons[0], "附近没有空地可驻扎"}, {buttons[1], "附近没有可攻打的目标"}};
    for (const auto& entry : cases) {
        // Done in each round, because the press in the round before has closed the node panel, and
        // the check needs one that is open.
        scene->moveToStronghold(node(scene, 2));
        ASSERT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 2));
        // Created anew per round after the map has moved, so it records just the toast of this
        // press.
        ToastRecorder toasts;
        press(entry.button);
        EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), nullptr) << entry.toast;
        EXPECT_EQ(toasts.toasts(), std::vector<std::string>{entry.toast});
    }
}

TEST_F(ZRTerrainUILayerDrawerTest, TheBarBringsTheMapBackToTheOwnNode)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    overlay(scene)->resetBtnClick(nullptr, 0);
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), scene->getSelfStronghold());
    EXPECT_FLOAT_EQ(scene->getScrollLayer()->getZoomScale(), 1.4f);
}

}  // namespace
