/*
 * Tests the war guide, a panel with four tabs whose picture and tips change with the chosen tab.
 * Each test puts a new panel on the overlay, presses tabs through the dispatcher and reads the
 * page back from the panel's child nodes. A press rebuilds the page, so tabs, tips and pictures
 * are looked up after it instead of being kept from before. Where an old node is still needed, the
 * test has to retain it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/ClanWar/ZRClanWarGuidePanel.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/RetainPtr.h"
#include "engine/controls/ControlButton.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "tests/game/UI/ClanWar/WarPanelsFixture.h"
#include "tests/support/TouchProbe.h"

namespace {

class ZRClanWarGuidePanelTest : public WarPanelsFixture {
protected:
    // Each call makes another panel, gives it the overlay before adding it, and lets a frame pass
    // so that it is ready for taps.
    ZRClanWarGuidePanel* open()
    {
        ZRClanWarGuidePanel* panel = ZRClanWarGuidePanel::create();
        EXPECT_NE(panel, nullptr);
        panel->setUILayer(overlay_);
        overlay_->addChild(panel, 17);
        step();
        return panel;
    }

    // Keeps the order of the children, so the position in the result serves as the tab's number in
    // pressTab and in the checks.
    static std::vector<eng::ControlButton*> tabs(ZRClanWarGuidePanel* panel)
    {
        std::vector<eng::ControlButton*> found;
        for (eng::Node* child : panel->getTabArea()->getChildren()) {
            if (auto* tab = dynamic_cast<eng::ControlButton*>(child))
                found.push_back(tab);
        }
        return found;
    }

    static ZRShadowLabel* labelOf(eng::ControlButton* tab)
    {
        for (eng::Node* child : tab->getChildren()) {
            if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
                return label;
        }
        return nullptr;
    }

    // Also in child order: on the first tab, entry 0 is the plain line and entry 1 the green one.
    static std::vector<ZRShadowLabel*> tipLines(ZRClanWarGuidePanel* panel)
    {
        std::vector<ZRShadowLabel*> found;
        for (eng::Node* child : panel->getTipsBox()->getChildren()) {
            if (auto* label = dynamic_cast<ZRShadowLabel*>(child))
                found.push_back(label);
        }
        return found;
    }

    // The texture's key contains the picture's path, so the tests search it for a part of that
    // path. Without a texture the result is empty, the search finds nothing and the check fails
    // cleanly.
    static std::string pictureOf(ZRClanWarGuidePanel* panel)
    {
        const eng::Texture2D* texture = panel->getPicture()->getTexture();
        return texture ? texture->getKey() : "";
    }

    // The tab's middle, pressed through the dispatcher.
    void pressTab(ZRClanWarGuidePanel* panel, int index) { press(tabs(panel)[static_cast<std::size_t>(index)]); }

    // Counts direct children only; nodes deeper in the tree do not add to the result.
    static int countOf(eng::Node* parent, const std::function<bool(eng::Node*)>& kind)
    {
        int count = 0;
        for (eng::Node* child : parent->getChildren())
            count += kind(child) ? 1 : 0;
        return count;
    }
};

TEST_F(ZRClanWarGuidePanelTest, ANewPanelShowsTheFirstTab)
{
    ZRClanWarGuidePanel* panel = open();
    EXPECT_EQ(panel->getCurrentTab(), 0);
    ASSERT_EQ(tabs(panel).size(), 4u);
    EXPECT_EQ(labelOf(tabs(panel)[0])->getString(), "移动与攻击");
    EXPECT_EQ(tabs(panel)[0]->getPreferredSize().height, 65 * interfaceScale());
    EXPECT_NE(pictureOf(panel).find("help/clubbattle_help_1.jpg"), std::string::npos) << pictureOf(panel);
    std::vector<ZRShadowLabel*> tips = tipLines(panel);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->getString(), "行动冷却：每次攻击或移动后将有10分钟的行动冷却时间");
    EXPECT_EQ(tips[1]->getString(), "小诀窍：偷偷消除冷却时间，可以在很大程度上提高胜利几率！");
    EXPECT_EQ(tips[1]->getLabel()->getColor(), eng::Color3B(78, 255, 0));
}

TEST_F(ZRClanWarGuidePanelTest, TheChosenTabStandsOutAndTheTabsLineUp)
{
    ZRClanWarGuidePanel* panel = open();
    pressTab(panel, 1);
    const float s = interfaceScale();
    // Fetched after the press, so these are the tabs of the rebuilt page.
    std::vector<eng::ControlButton*> row = tabs(panel);
    for (std::size_t index = 0; index < row.size(); ++index) {
        ZRShadowLabel* label = labelOf(row[index]);
        const bool chosen = index == 1;
        EXPECT_EQ(label->getLabel()->getColor(), chosen ? eng::Color3B(164, 252, 255) : eng::Color3B(255, 255, 255)) << index;
        // At scale 1 the chosen tab's text has size 25 and the others 23.
        EXPECT_FLOAT_EQ(label->getLabel()->getFontSize(), chosen ? 24 * s + 1 : 24 * s - 1) << index;
        EXPECT_FLOAT_EQ(row[index]->getPosition().y, 65 * s) << index;
        if (index > 0) {
            // Each tab starts 10 scaled units after the right edge of the one before. At scale 1,
            // a tab at x 100 with width 120 puts the next at 230. Using the real width keeps the
            // check valid for tabs of different widths.
            EXPECT_FLOAT_EQ(row[index]->getPosition().x,
                            row[index - 1]->getPosition().x + row[index - 1]->getContentSize().width + 10 * s);
        }
    }
}

// One tab to press, a part of its picture's path, and the text of the single tip line expected on
// it.
struct TabCase {
    const char* name;
    int tab;
    const char* picture;
    const char* green;
};

class ZRClanWarGuideTabTest : public ZRClanWarGuidePanelTest, public ::testing::WithParamInterface<TabCase> {};

// Pressing a tab leaves one picture, four tabs and one tip box, with only the green line on
// the last two tabs, centred in the box.
TEST_P(ZRClanWarGuideTabTest, PressingATabRebuildsItsPage)
{
    ZRClanWarGuidePanel* panel = open();
    pressTab(panel, GetParam().tab);
    EXPECT_EQ(panel->getCurrentTab(), GetParam().tab);
    EXPECT_NE(pictureOf(panel).find(GetParam().picture), std::string::npos);
    EXPECT_EQ(tabs(panel).size(), 4u);
    // The tip box is the one Scale9Sprite directly on the background. A count of 2 would mean that
    // the first tab's box was left behind when the page was rebuilt.
    EXPECT_EQ(countOf(panel->getBackground(), [](eng::Node* node) { return dynamic_cast<eng::Scale9Sprite*>(node) != nullptr; }), 1);
    std::vector<ZRShadowLabel*> tips = tipLines(panel);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->getString(), GetParam().green);
    EXPECT_FLOAT_EQ(tips[0]->getLabel()->getPosition().y, 0.5f * panel->getTipsBox()->getContentSize().height);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The first two tabs have no case here; the first shows two tip lines and would
// fail the check for one.
INSTANTIATE_TEST_SUITE_P(
    Tabs, ZRClanWarGuideTabTest,
    ::testing::Values(TabCase{"VictoryConditions", 2, "help/clubbattle_help_3.jpg",
                              "小诀窍：战斗前，使用攻击型符文装备自己，让胜利来得更加轻松！"},
                      TabCase{"Buildings", 3, "help/clubbattle_help_4.jpg", "小诀窍：战斗前，提升主城防御力，坚决不拖战友后腿！"}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(ZRClanWarGuidePanelTest, EveryTabPressedThroughTheDispatcherReplacesThePage)
{
    ZRClanWarGuidePanel* panel = open();
    // The second 0 presses the tab that is already chosen, which must replace the picture as well.
    for (int tab : {1, 2, 3, 0, 0}) {
        // Retained so that the old sprite outlives its removal. Otherwise getParent below could
        // read a freed node.
        eng::RetainPtr<eng::Sprite> oldPicture(panel->getPicture());
        pressTab(panel, tab);
        EXPECT_EQ(panel->getCurrentTab(), tab);
        EXPECT_EQ(oldPicture->getParent(), nullptr) << tab;
        EXPECT_EQ(panel->getPicture()->getParent(), panel->getBackground());
    }
    EXPECT_EQ(labelOf(tabs(panel)[0])->getLabel()->getColor(), eng::Color3B(164, 252, 255));
}

TEST_F(ZRClanWarGuidePanelTest, ClosingAndReopeningStartsOnTheFirstTab)
{
    ZRClanWarGuidePanel* panel = open();
    pressTab(panel, 3);
    // The old panel is not used after this. The next open makes a new one, so the chosen tab must
    // not carry over from panel to panel.
    panel->removeFromParent();
    EXPECT_EQ(open()->getCurrentTab(), 0);
}

TEST_F(ZRClanWarGuidePanelTest, TouchesBelowThePanelDoNothing)
{
    TouchProbe* map = TouchProbe::create(-129);
    scene_->addChild(map);
    step();
    open();
    // The point is near the screen's corner, outside the panel, yet the touch must not get through
    // to the probe standing in for the map.
    tapAt(eng::Point(3, 3));
    EXPECT_EQ(map->began, 0);
}

} // namespace
