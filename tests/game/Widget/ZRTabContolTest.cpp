/*
 * Builds a tab control with three titles and a close button, then taps it at screen positions
 * worked out from its layout. An owner object receives the selection and close callbacks and
 * records them. A touch probe at priority 0 lies behind the control and counts the touches that
 * the control and its buttons leave alone. Together these show which tap selects, which closes,
 * and which passes through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Widget/ZRButton.h"
#include "Widget/ZRTabContol.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "tests/support/Taps.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WidgetFixture.h"

namespace {

class Owner : public eng::Object {
public:
    void onSelect(int index) { selections.push_back(index); }
    // The node to remove is optional: while it is null a close is merely counted.
    void onClose()
    {
        ++closes;
        if (closeRemoves)
            closeRemoves->removeFromParent();
    }
    std::vector<int> selections;
    int closes = 0;
    eng::Node* closeRemoves = nullptr;
};

class ZRTabContolTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        openStage("widgets2", "widgets2.plist");
        floor_ = TouchProbe::create(0);
        scene_->addChild(floor_);

        // An 800 x 100 area hanging down from (100, 700); tabs are 100 x 40, the close
        // button 24 x 24.
        eng::Array* titles = eng::Array::create();
        for (const char* title : {"网络对战", "单人副本", "公会战"})
            titles->addObject(eng::String::create(title));
        // The owner must outlive the control's callbacks, so it is a fixture member. The titles
        // are given in tab order, and a tab's index is its place in this list.
        control_ = ZRTabContol::create(eng::Size(800, 100), titles, &owner_,
                                       static_cast<ZRTabContol::SelectSelector>(&Owner::onSelect),
                                       static_cast<eng::CallSelector>(&Owner::onClose));
        ASSERT_NE(control_, nullptr);
        control_->setPosition(eng::Point(100, 700));
        scene_->addChild(control_);
    }

    // A tab carries its index as its tag; the result is null if there is no such child or it is
    // not a button. On the screen a tab's left edge is 100 + 220 + 120 * index and its middle is
    // 20 below y 700.
    ZRButton* tab(int index) const { return dynamic_cast<ZRButton*>(control_->getChildByTag(index)); }
    // The middle of a tab on the screen.
    static eng::Point tabCentre(int index) { return eng::Point(320 + 120 * index + 50, 680); }

    TouchProbe* floor_ = nullptr;
    ZRTabContol* control_ = nullptr;
    Owner owner_;
};

TEST_F(ZRTabContolTest, TabsHangInAPitchedRowWithTheCloseButtonAtTheRight)
{
    // Pitch 100 + 20; the row of three pitches is centred in 800: it starts at 220.
    const float expectedX[] = {220, 340, 460};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ZRButton* button = tab(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), eng::Point(expectedX[i], 0));
        EXPECT_EQ(button->getAnchorPoint(), eng::Point(0, 1));
        EXPECT_EQ(button->getPreferredSize(), eng::Size(100, 40));
        EXPECT_EQ(button->getTouchPriority(), -131);
        // The selected tab is the disabled one, which is tab 0 from the start. That first
        // selection is not reported to the owner, as the empty list below confirms.
        EXPECT_EQ(button->isEnabled(), i != 0);
    }
    // The close button is the last child, and it is found by that place, not by a tag.
    const auto* close = dynamic_cast<ZRButton*>(control_->getChildren().back());
    ASSERT_NE(close, nullptr);
    // The button is 24 wide, so its right edge is at 790, leaving 10 points to the edge of the
    // 800-point area.
    EXPECT_EQ(close->getPosition(), eng::Point(766, -6));
    EXPECT_EQ(close->getAnchorPoint(), eng::Point(0, 1));
    EXPECT_EQ(control_->getSelectedIndex(), 0);
    EXPECT_TRUE(owner_.selections.empty());
}

TEST_F(ZRTabContolTest, PressingAnotherTabSwitchesAndReportsItOnce)
{
    tap(tabCentre(0));
    EXPECT_TRUE(owner_.selections.empty()) << "the selected tab is disabled";

    tap(tabCentre(2));
    EXPECT_EQ(owner_.selections, std::vector<int>{2});
    EXPECT_EQ(control_->getSelectedIndex(), 2);
    EXPECT_TRUE(tab(0)->isEnabled());
    EXPECT_FALSE(tab(2)->isEnabled());

    // Tab 2 is disabled by now, so this second tap adds nothing and the next entry in the list is
    // 1.
    tap(tabCentre(2));
    tap(tabCentre(1));
    EXPECT_EQ(owner_.selections, (std::vector<int>{2, 1}));

    // Calling select directly reports even the tab that is already selected; the filter against
    // repeats is the disabled button, which just affects taps.
    control_->select(1);
    EXPECT_EQ(owner_.selections, (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(tab(1)->isEnabled());
    EXPECT_TRUE(tab(2)->isEnabled());
    // Taps on disabled tabs did not reach the probe either: the control's own area swallowed them.
    EXPECT_EQ(floor_->began, 0);
}

TEST_F(ZRTabContolTest, SwallowsTouchesOnlyInTheAreaBelowItsPosition)
{
    struct Case {
        const char* name;
        eng::Point point;
        bool reachesFloor;
    };
    // With the position at (100, 700), the area covers x 100 to 900 and y 600 to 700. The point
    // (880, 601) is just inside the lower edge, and the last four each lie 10 points beyond one
    // side.
    const Case cases[] = {
        {"inside, between buttons", {150, 650}, false},
        {"bottom of the area", {880, 601}, false},
        {"above the position", {150, 710}, true},
        {"left of the area", {90, 650}, true},
        {"right of the area", {910, 650}, true},
        {"below the area", {150, 590}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = floor_->began;
        tap(c.point);
        EXPECT_EQ(floor_->began - before, c.reachesFloor ? 1 : 0);
    }
    EXPECT_TRUE(owner_.selections.empty());
    EXPECT_EQ(owner_.closes, 0);
}

TEST_F(ZRTabContolTest, CloseMayRemoveTheControl)
{
    owner_.closeRemoves = control_;
    // The close button's upper left corner is at (100 + 766, 700 - 6) = (866, 694), so 12 in and
    // 12 down hits its middle.
    tap(eng::Point(866 + 12, 694 - 12));
    EXPECT_EQ(owner_.closes, 1);
    EXPECT_EQ(control_->getParent(), nullptr);
    eng::Director::getInstance()->stepFrame(0.1f);
    // This point was swallowed while the control was in the scene; now it reaches the probe.
    tap(eng::Point(150, 650));
    EXPECT_EQ(floor_->began, 1) << "a removed control swallows nothing";
}

} // namespace
