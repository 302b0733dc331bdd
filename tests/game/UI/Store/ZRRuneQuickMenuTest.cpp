/*
 * Checks the quick menu of a rune: its size and label places with and without a button, which
 * handler a button calls, and how a touch elsewhere closes it. openMenu() builds a menu that is
 * not yet in the scene; a test adds the buttons it needs and then attaches the menu, which from
 * then on receives touches. Whether the menu is still open is read from its parent, which is null
 * once it has closed itself.
 */
#include <vector>

#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/sprites/Scale9Sprite.h"
#include "tests/support/ItemWidgetsFixture.h"
#include "tests/support/TouchProbe.h"

namespace {

// Target of the menu's buttons. It notes 1 or 2 for the handler called, so the list shows which
// one ran, how often and in what order.
class MenuOwner : public eng::Object {
public:
    void onFirst() { calls.push_back(1); }
    void onSecond() { calls.push_back(2); }
    std::vector<int> calls;
};

class ZRRuneQuickMenuTest : public ItemWidgetsFixture {
protected:
    // The position is fixed at (300, 400), on which the expected frame position relies. The caller
    // has to add the menu to a scene before touching it.
    ZRRuneQuickMenu* openMenu(const char* pid)
    {
        ZRRuneQuickMenu* menu = ZRRuneQuickMenu::create(pid);
        EXPECT_NE(menu, nullptr);
        menu->setMenuPosition(eng::Point(300, 400));
        return menu;
    }

    // Returns the frame's direct button children in child order, so the button added first comes
    // first.
    static std::vector<ZRButton*> buttonsOf(const ZRRuneQuickMenu* menu)
    {
        std::vector<ZRButton*> buttons;
        for (eng::Node* child : menu->getFrame()->getChildren()) {
            if (auto* button = dynamic_cast<ZRButton*>(child))
                buttons.push_back(button);
        }
        return buttons;
    }

    // Half the size is the centre in the node's own space whatever its anchor point is; the result
    // is in world space, ready for a tap.
    static eng::Point centreOf(const eng::Node* node)
    {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    }

    // Built anew with the fixture for each test, so the list of calls starts empty.
    MenuOwner owner_;
};

} // namespace

TEST_F(ZRRuneQuickMenuTest, WithoutAButtonItIsASmallFrameThatTheNextTouchCloses)
{
    ZRRuneQuickMenu* menu = openMenu("p2011");
    scene_->addChild(menu);
    const eng::Scale9Sprite* frame = menu->getFrame();
    EXPECT_EQ(frame->getContentSize(), eng::Size(230, 130));
    // Anchored at the middle of its left edge, the frame reaches from x 300 to 530 and from y 335
    // to 465.
    EXPECT_EQ(frame->getAnchorPoint(), eng::Point(0, 0.5f));
    EXPECT_EQ(frame->getPosition(), eng::Point(300, 400));
    EXPECT_EQ(menu->getNameLabel()->getString(), "统帅符文1级");
    EXPECT_EQ(menu->getInfoLabel()->getString(), "军营容量增加5");
    // The labels keep their distance from the top edge: 130 - 20 = 110 and 130 - 60 = 70. With a
    // button the frame is 200 high and they move up to 180 and 140.
    EXPECT_EQ(menu->getNameLabel()->getLabel()->getPosition(), eng::Point(30, 110));
    EXPECT_EQ(menu->getInfoLabel()->getLabel()->getPosition(), eng::Point(30, 70));

    // Even a touch on the frame itself closes it.
    tap(1, eng::Point(350, 400));
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(ZRRuneQuickMenuTest, AnUnknownRuneGivesABareFrameThatStillTakesAButton)
{
    ZRRuneQuickMenu* menu = openMenu("p_unknown");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getNameLabel(), nullptr);
    menu->addMenuButton(RUNE_QUICK_MENU_SET, &owner_, eng::selector(&MenuOwner::onFirst));
    EXPECT_EQ(buttonsOf(menu).size(), 1u);
    // The first button makes the frame 70 higher, from 130 to 200, even without labels.
    EXPECT_EQ(menu->getFrame()->getContentSize(), eng::Size(230, 200));
    // Kinds beyond the three add nothing.
    menu->addMenuButton(3, &owner_, eng::selector(&MenuOwner::onSecond));
    EXPECT_EQ(buttonsOf(menu).size(), 1u);
}

TEST_F(ZRRuneQuickMenuTest, AButtonTapCallsTheOwnerAndLeavesTheMenuOpen)
{
    ZRRuneQuickMenu* menu = openMenu("p2011");
    menu->addMenuButton(RUNE_QUICK_MENU_REMOVE, &owner_, eng::selector(&MenuOwner::onFirst));
    scene_->addChild(menu);
    EXPECT_EQ(menu->getFrame()->getContentSize(), eng::Size(230, 200));
    EXPECT_EQ(menu->getNameLabel()->getLabel()->getPosition(), eng::Point(30, 180));
    EXPECT_EQ(menu->getInfoLabel()->getLabel()->getPosition(), eng::Point(30, 140));
    const std::vector<ZRButton*> buttons = buttonsOf(menu);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getPosition(), eng::Point(120, 50));

    tap(1, centreOf(buttons[0]));
    EXPECT_EQ(owner_.calls, std::vector<int>{1});
    // A touch on a button does not close the menu; removing it is left to the owner.
    EXPECT_EQ(menu->getParent(), scene_);
}

TEST_F(ZRRuneQuickMenuTest, ASecondButtonLiesOverTheFirstAndBothCallTheSecondHandler)
{
    ZRRuneQuickMenu* menu = openMenu("p2011");
    menu->addMenuButton(RUNE_QUICK_MENU_SET, &owner_, eng::selector(&MenuOwner::onFirst));
    menu->addMenuButton(RUNE_QUICK_MENU_CHOOSE, &owner_, eng::selector(&MenuOwner::onSecond));
    scene_->addChild(menu);
    const std::vector<ZRButton*> buttons = buttonsOf(menu);
    ASSERT_EQ(buttons.size(), 2u);
    // Buttons are not laid out side by side, so the one added later covers the earlier one.
    EXPECT_EQ(buttons[0]->getPosition(), buttons[1]->getPosition());
    tap(1, centreOf(buttons[1]));
    // With the upper one gone, the first button answers with the second handler too.
    buttons[1]->removeFromParent();
    tap(2, centreOf(buttons[0]));
    // The menu keeps one handler for its buttons, and the last one added replaces it: the first
    // button also gives 2.
    EXPECT_EQ(owner_.calls, (std::vector<int>{2, 2}));
    EXPECT_EQ(menu->getParent(), scene_);
}

TEST_F(ZRRuneQuickMenuTest, TheClosingTouchReachesNothingElse)
{
    // The probes stand for things that were on the screen before the menu. The menu has to claim
    // the touch ahead of both priorities.
    TouchProbe* ordinaryButton = TouchProbe::create(-130);
    TouchProbe* earlierMenu = TouchProbe::create(-131);
    scene_->addChild(ordinaryButton);
    scene_->addChild(earlierMenu);
    ZRRuneQuickMenu* menu = openMenu("p2011");
    // The button is there so that the empty call list below shows that the closing touch does not
    // press it.
    menu->addMenuButton(RUNE_QUICK_MENU_SET, &owner_, eng::selector(&MenuOwner::onFirst));
    scene_->addChild(menu);

    // Gone as soon as the touch begins, yet that touch is its own to the end.
    touches().touchesBegan({1}, {eng::Point(900, 100)});
    EXPECT_EQ(menu->getParent(), nullptr);
    // The menu has already left the scene here, but the end of the touch must still not reach the
    // probes.
    touches().touchesEnded({1}, {eng::Point(900, 100)});
    EXPECT_EQ(ordinaryButton->began, 0);
    EXPECT_EQ(earlierMenu->began, 0);
    EXPECT_TRUE(owner_.calls.empty());

    // The next touch finds the screen as it was.
    tap(2, eng::Point(900, 100));
    // The closed menu no longer claims touches, so the probe below gets this one.
    EXPECT_EQ(earlierMenu->began, 1);
}
