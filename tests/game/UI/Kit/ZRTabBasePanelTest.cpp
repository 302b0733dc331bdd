/*
 * Checks a tabbed frame on a live stage: its layout, the switch between pages, the refusal of bad
 * pages and both kinds of close button. Several cases build it with three pages, then drive it by
 * taps in window coordinates or by a direct call to its handler. Results are read from the nodes,
 * from an observer of posted tags or from the dispatcher's trace. An observer hears notices from
 * its construction on, so it is made after the frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "Widget/ZRButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/Taps.h"
#include "tests/support/WidgetFixture.h"

namespace {

// Hears the switches as a subclass would, and may close the panel on one.
class SwitchObserver : public eng::Object {
public:
    SwitchObserver()
    {
        eng::NotificationCenter::getInstance().addObserver(
            this, eng::selector(&SwitchObserver::onSwitched), NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED);
    }
    // The notification centre outlives an observer on a test's stack, so the registration has to
    // end here.
    ~SwitchObserver() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    void onSwitched(eng::Object* object)
    {
        // A null or non-Integer object makes the cast yield null and stores -999, which is no page
        // tag here, so a wrong payload fails the comparison instead of crashing.
        const auto* tag = dynamic_cast<eng::Integer*>(object);
        tags.push_back(tag ? tag->value() : -999);
        // The tag is stored first, because this removal happens while the panel is still posting;
        // the panel has to survive until its own handler returns.
        if (closes)
            closes->removeFromParent();
    }
    std::vector<int> tags;
    eng::Node* closes = nullptr;
};

class ClickCounter : public eng::Object {
public:
    void onClick(eng::Object*, unsigned) { ++clicks; }
    int clicks = 0;
};

class ZRTabBasePanelTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        openStage("widgets2", "widgets2.plist");
    }

    // The frame (bg_box3.jpg, 500 x 400) at the window's origin with pages 200, 202, 201
    // in that order, as the laboratory adds them.
    ZRTabBasePanel* panelWithThreePages()
    {
        ZRTabBasePanel* panel = ZRTabBasePanel::create();
        // The tags are out of numeric order to tell order of adding from a sort: 202 gets the
        // second tab, at x 92.5, and 201 the third, at 172.5.
        for (int tag : {200, 202, 201})
            panel->addContentLayer(eng::Layer::create(), tag, "研究科技");
        scene_->addChild(panel);
        return panel;
    }

    // Compares frame pointers, so the tab must hold the very object the cache returns for a name.
    // Another picture gives "?", a readable mismatch.
    static const char* pictureOf(const ZRButton* tab)
    {
        const eng::SpriteFrame* shown = tab->getBackgroundSpriteForState(eng::ControlState::Normal)->getSpriteFrame();
        for (const char* name : {"bg_menu_normal.png", "bg_menu_over.png"}) {
            if (shown == eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
                return name;
        }
        return "?";
    }

};

TEST_F(ZRTabBasePanelTest, FirstPageShowsWithItsTabLoweredAndTheOthersWait)
{
    ZRTabBasePanel* panel = panelWithThreePages();
    EXPECT_EQ(panel->getContentSize(), eng::Size(500, 400));
    EXPECT_EQ(panel->getContentPosition(), eng::Point(10, 12));

    // Tabs are 80 x 30 and stand edge to edge from 0.025 W; tops at 0.975 H until chosen.
    struct Tab {
        int tag;
        eng::Point position;
        const char* picture;
        bool pageVisible;
    };
    const Tab tabs[] = {
        {200, {12.5f, 621.3f}, "bg_menu_over.png", true},
        {202, {92.5f, 390}, "bg_menu_normal.png", false},
        {201, {172.5f, 390}, "bg_menu_normal.png", false},
    };
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tag);
        ZRButton* tab = panel->getTabButton(t.tag);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->getPosition(), t.position);
        EXPECT_EQ(tab->getAnchorPoint(), eng::Point(0, 1));
        EXPECT_EQ(tab->getParent(), panel->getBackground());
        EXPECT_FALSE(tab->getZoomOnTouchDown());
        EXPECT_EQ(tab->getTouchPriority(), -130);
        EXPECT_STREQ(pictureOf(tab), t.picture);
        eng::Layer* page = panel->getContentLayer(t.tag);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->isVisible(), t.pageVisible);
        // Before the first switch the waiting pages are hidden but share the first page's
        // position; a switch is what moves them away.
        EXPECT_EQ(page->getPosition(), eng::Point(10, 12));
        EXPECT_EQ(page->getContentSize(), eng::Size(480, 316));
        EXPECT_EQ(panel->getChildByTag(t.tag), page);
    }
    EXPECT_EQ(panel->getContentLayer(203), nullptr);
}

TEST_F(ZRTabBasePanelTest, SwitchingShowsOnePageAndPostsItsTag)
{
    ZRTabBasePanel* panel = panelWithThreePages();
    SwitchObserver observer;
    std::vector<eng::Point> titlesBefore;
    for (const eng::Node* child : panel->getBackground()->getChildren()) {
        if (dynamic_cast<const eng::LabelBMFont*>(child))
            titlesBefore.push_back(child->getPosition());
    }
    // Title centres follow from the tabs: 12.5 + 40 = 52.5 across, 390 - 15 = 375 up. The assert
    // also keeps the later comparison from passing on two empty lists.
    ASSERT_EQ(titlesBefore, (std::vector<eng::Point>{{52.5f, 375}, {132.5f, 375}, {212.5f, 375}}));

    tap(eng::Point(130, 375));  // the second tab, 202
    EXPECT_EQ(observer.tags, std::vector<int>{202});
    for (int tag : {200, 201, 202}) {
        SCOPED_TRACE(tag);
        const bool chosen = tag == 202;
        ZRButton* tab = panel->getTabButton(tag);
        // After a switch the unchosen tabs are expected at 637.65, not at their first 390, so a
        // tap at y 375 suits a tab that has not moved yet.
        EXPECT_FLOAT_EQ(tab->getPositionY(), chosen ? 621.3f : 637.65f);
        EXPECT_STREQ(pictureOf(tab), chosen ? "bg_menu_over.png" : "bg_menu_normal.png");
        eng::Layer* page = panel->getContentLayer(tag);
        EXPECT_EQ(page->isVisible(), chosen);
        // Pages left behind are moved down as well as hidden: 12 - 10 x 768 = -7668.
        EXPECT_EQ(page->getPosition(), chosen ? eng::Point(10, 12) : eng::Point(10, 12 - 10 * 768));
    }

    // The chosen tab again: the same page and one more notice.
    panel->switchTabBtnHandler(panel->getTabButton(202), eng::ControlEvent::TouchUpInside);
    EXPECT_EQ(observer.tags, (std::vector<int>{202, 202}));
    // A sender that is no tab of this frame changes nothing.
    panel->switchTabBtnHandler(panel, eng::ControlEvent::TouchUpInside);
    // The panel is a valid object but not one of its own tab buttons, so the handler must drop it
    // before it posts or hides anything.
    EXPECT_EQ(observer.tags, (std::vector<int>{202, 202}));
    EXPECT_TRUE(panel->getContentLayer(202)->isVisible());

    std::vector<eng::Point> titlesAfter;
    for (const eng::Node* child : panel->getBackground()->getChildren()) {
        if (dynamic_cast<const eng::LabelBMFont*>(child))
            titlesAfter.push_back(child->getPosition());
    }
    EXPECT_EQ(titlesAfter, titlesBefore) << "titles never move";
}

TEST_F(ZRTabBasePanelTest, ObserverMayCloseThePanelOnASwitch)
{
    ZRTabBasePanel* panel = panelWithThreePages();
    SwitchObserver observer;
    observer.closes = panel;
    eng::Director::getInstance()->stepFrame(0.1f);
    tap(eng::Point(210, 375));
    EXPECT_EQ(observer.tags, std::vector<int>{201});
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // One more frame runs after the removal, so work still pointing at the panel would show itself
    // here.
    eng::Director::getInstance()->stepFrame(0.1f);
}

TEST_F(ZRTabBasePanelTest, BadPagesAreRefused)
{
    ZRTabBasePanel* panel = panelWithThreePages();
    // An equal count later means neither refused call attached a page. Tabs sit on the background
    // and escape this count, hence the separate look for tab 300.
    const unsigned children = panel->getChildrenCount();
    panel->addContentLayer(nullptr, 300, "x");
    eng::Layer* second = eng::Layer::create();
    panel->addContentLayer(second, 200, "x");
    EXPECT_EQ(panel->getChildrenCount(), children);
    EXPECT_NE(panel->getContentLayer(200), second);
    EXPECT_EQ(panel->getTabButton(300), nullptr);
}

TEST_F(ZRTabBasePanelTest, FrameClaimsEveryTouchAndItsCloseButtonWorks)
{
    ZRTabBasePanel* panel = panelWithThreePages();
    ClickCounter counter;
    panel->addCloseBtn(&counter, eng::controlSelector(&ClickCounter::onClick));
    // btn_hall_close.png is 24 x 24, centred at (500 - 24 + 8, 400 - 0.8 x 24).
    ASSERT_NE(panel->getCloseBtn(), nullptr);
    EXPECT_EQ(panel->getCloseBtn()->getPosition(), eng::Point(484, 380.8f));

    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.setTraceEnabled(true);
    // (900, 700) lies outside the 500 x 400 frame, so a claim by the panel shows that its bounds
    // do not limit what it takes.
    tap(eng::Point(900, 700));
    ASSERT_FALSE(touches.claimTrace().empty());
    EXPECT_EQ(touches.claimTrace().back().delegateId, panel->objectId());
    EXPECT_TRUE(touches.claimTrace().back().claimed);
    tap(eng::Point(484, 380));
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ZRTabBasePanelTest, PlainCloseButtonClosesTheBuildingPanels)
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    scene_->addChild(popups);
    ZRTabBasePanel* panel = ZRTabBasePanel::create();
    panel->addContentLayer(eng::Layer::create(), 200, "符文镶嵌");
    // With no target given, the button closes the panel through the popup layer, whose child count
    // shows the result.
    panel->addCloseBtn();
    popups->showBuildingPanel(panel);
    ASSERT_EQ(popups->getPanelLayer()->getChildrenCount(), 1u);

    // A position is relative to the parent, and the popup layer may place the panel away from the
    // origin, so the tap needs world coordinates.
    const eng::Point close = panel->getCloseBtn()->getParent()->convertToWorldSpace(panel->getCloseBtn()->getPosition());
    tap(close);
    EXPECT_EQ(popups->getPanelLayer()->getChildrenCount(), 0u);
}

TEST_F(ZRTabBasePanelTest, FrameShrinksWithTheVisibleHeight)
{
    eng::Director::getInstance()->setFrameSize(eng::Size(2048, 1152));
    // Has to come after the new frame size and before create(), since the scale is expected as
    // soon as the panel is made.
    VisibleArea::reset();
    ZRTabBasePanel* panel = ZRTabBasePanel::create();
    EXPECT_FLOAT_EQ(panel->getScale(), 0.75f);
}

} // namespace
