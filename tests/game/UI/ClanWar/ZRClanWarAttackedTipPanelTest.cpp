/*
 * Tests the notice that covers the war map while the own player's stronghold is under attack. Most
 * tests open war W with an attacker's name written into the own player's entry, then fetch the
 * notice from the overlay and look at its background's children. They check when a notice is made,
 * that it keeps touches from the map and the overlay's help button, and how a long name and the
 * explanation fit the background. The map data must be complete before the map is opened, since
 * the notice is expected to be up as soon as that returns.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRClanWarAttackedTipPanel.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelTTF.h"
#include "tests/game/UI/ClanWar/TerrainOverlayFixture.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TouchProbe.h"

namespace {

constexpr const char* Explanation = "正在袭击您的据点，我军暂时无法行动。先回去训练一些战士吧。";

class ZRClanWarAttackedTipPanelTest : public TerrainOverlayFixture {
protected:
    void SetUp() override
    {
        TerrainOverlayFixture::SetUp();
        dropQueuedRequests();
    }

    void TearDown() override
    {
        dropQueuedRequests();
        TerrainOverlayFixture::TearDown();
    }

    // Sets both the in-battle state and the attacker before opening. withOwn takes over the
    // reference from json_string, so nothing is left to release here. The result may be null,
    // which the tests assert against first.
    ZRTerrainScene* openAttackedBy(const char* attacker)
    {
        return open(MAP_MODEL_WAR, withOwn(warW(2, STRONGHOLD_STATE_IN_BATTLE), "attacker", json_string(attacker)));
    }

    // Relies on the background being the panel's first child; the texts and the button are looked
    // up among the background's children, not the panel's.
    static eng::Node* background(ZRClanWarAttackedTipPanel* panel) { return panel->getChildren().at(0); }

    static ZRShadowLabel* shadowLabel(ZRClanWarAttackedTipPanel* panel, const std::string& text)
    {
        for (eng::Node* child : background(panel)->getChildren()) {
            auto* label = dynamic_cast<ZRShadowLabel*>(child);
            if (label && label->getString() == text)
                return label;
        }
        return nullptr;
    }

    static ZRButton* backButton(ZRClanWarAttackedTipPanel* panel)
    {
        for (eng::Node* child : background(panel)->getChildren()) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                return button;
        }
        return nullptr;
    }
};

TEST_F(ZRClanWarAttackedTipPanelTest, AnEmptyAttackerMakesNoNotice)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ZRClanWarAttackedTipPanel::createWithData("", overlay(scene)), nullptr);
    // The factory can return null, so a caller has to check the result before using it. A name of
    // one character is already enough for a panel.
    EXPECT_EQ(ZRClanWarAttackedTipPanel::createWithData(nullptr, overlay(scene)), nullptr);
    EXPECT_NE(ZRClanWarAttackedTipPanel::createWithData("敌", overlay(scene)), nullptr);
}

TEST_F(ZRClanWarAttackedTipPanelTest, OnlyTheBackButtonReactsWhileTheNoticeIsUp)
{
    ZRTerrainScene* scene = openAttackedBy("黑骑士");
    ASSERT_NE(scene, nullptr);
    ZRTerrainUILayer* layer = overlay(scene);
    ZRClanWarAttackedTipPanel* notice = layer->getAttackedPanel();
    ASSERT_NE(notice, nullptr);
    // The map beneath everything, as the world map's scroll layer is.
    TouchProbe* map = TouchProbe::create(-129);
    scene->addChild(map, -1);
    // The probe gets a frame in the scene before the first tap. A probe that was not listening yet
    // would also count 0 touches and make the check below meaningless.
    eng::Director::getInstance()->stepFrame(0);

    press(layer->getHelpButton());
    EXPECT_EQ(layer->getGuidePanel(), nullptr);
    // Two more places that must swallow the tap: the screen's corner and a spot on the notice left
    // of and above its centre, away from the button.
    tapAt(VisibleArea::leftBottom() + eng::Point{5, 5});
    tapAt(worldCentre(background(notice)) + eng::Point{-200, 150});
    EXPECT_EQ(map->began, 0);
    EXPECT_TRUE(takeQueuedRequests().empty());

    ZRButton* back = backButton(notice);
    ASSERT_NE(back, nullptr);
    // Smaller priorities are asked first, so -132 puts the button ahead of the map's -129.
    EXPECT_EQ(back->getTouchPriority(), -132);
    pressTwiceForOneHomeRequest(back);
}

TEST_F(ZRClanWarAttackedTipPanelTest, ALongNameStaysCentredAndTheExplanationWrapsInItsBox)
{
    const std::string longName = "来自远方山谷的无名黑骑士之王";
    ZRTerrainScene* scene = openAttackedBy(longName.c_str());
    ASSERT_NE(scene, nullptr);
    ZRClanWarAttackedTipPanel* notice = overlay(scene)->getAttackedPanel();
    ASSERT_NE(notice, nullptr);
    const eng::Size area = background(notice)->getContentSize();

    // Too wide for the texts' column about its centre, it ends in an ellipsis there.
    ZRShadowLabel* name = nullptr;
    // Looks for the first four characters only, so the search works whether getString gives the
    // whole name or the shortened one.
    for (eng::Node* child : background(notice)->getChildren()) {
        auto* label = dynamic_cast<ZRShadowLabel*>(child);
        if (label && label->getString().rfind("来自远方", 0) == 0)
            name = label;
    }
    ASSERT_NE(name, nullptr);
    const eng::LabelTTF* shown = name->getLabel();
    // The ellipsis takes three bytes in UTF-8, hence the last three of the string.
    EXPECT_EQ(shown->getString().substr(shown->getString().size() - 3), "…");
    // The column's left edge is at 0.43 of the width and its centre at 0.67, so half of it is 0.24
    // and the whole 0.48: at most 480 on a background 1000 wide.
    EXPECT_LE(shown->getContentSize().width, 2 * (0.67f - 0.43f) * area.width);
    // The shadow must be shortened too, or the rest of the name would stick out behind the visible
    // text.
    EXPECT_EQ(name->getShadowLabel()->getString(), shown->getString());
    EXPECT_EQ(shown->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    EXPECT_EQ(shown->getPosition(), eng::Point(0.67f * area.width, 0.66f * area.height));
    EXPECT_EQ(shown->getColor(), eng::Color3B(138, 0, 0));

    ZRShadowLabel* explanation = shadowLabel(notice, Explanation);
    ASSERT_NE(explanation, nullptr);
    const eng::LabelTTF* text = explanation->getLabel();
    EXPECT_EQ(text->getContentSize(), eng::Size(0.45f * area.width, 0.3f * area.height));
    EXPECT_EQ(text->getPosition(), eng::Point(0.43f * area.width, 0.5f * area.height));
    // The box has a fixed size, so the size check would pass for a single line as well; the line
    // count is what proves the wrapping.
    EXPECT_GT(text->getLines().size(), 1u);

    // A name of the usual length shows whole.
    ZRTerrainScene* again = openAttackedBy("Harrow");
    // This is a second map with its own notice. The pointers fetched above belong to the first
    // one, so the panel is asked for again.
    ASSERT_NE(again, nullptr);
    ASSERT_NE(overlay(again)->getAttackedPanel(), nullptr);
    EXPECT_NE(shadowLabel(overlay(again)->getAttackedPanel(), "Harrow"), nullptr);
}

}  // namespace
