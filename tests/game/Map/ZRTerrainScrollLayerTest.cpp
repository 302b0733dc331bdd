/*
 * Drives a loaded terrain scene with simulated touches and checks which node gets selected and how
 * the view moves. The helpers work in window coordinates: flagOf locates a node on screen, while
 * press and drag send touches through the director's dispatcher and then run one frame. The scroll
 * layer and the popup layer each report a current node, so selections are often checked on both.
 * Window positions go stale when the view scrolls or zooms, which is why flagOf is called afresh
 * rather than its result kept.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/WarMapFixture.h"

namespace {

class ZRTerrainScrollLayerTest : public WarMapFixture {
protected:
    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    // Where the node's flag shows in the window.
    static eng::Point flagOf(ZRStronghold* node) { return node->convertToWorldSpace(node->getFlag()->getPosition()); }

    void tap(const eng::Point& at) { press(at, at); }

    // Down at one point and up at another with no move between, so the view never scrolls.
    void press(const eng::Point& down, const eng::Point& up)
    {
        const int id = nextId_++;
        touches().touchesBegan({id}, {down});
        touches().touchesEnded({id}, {up});
        // Runs a frame with no time passing, so timed actions do not advance. Tests that need them
        // to progress step the clock themselves.
        eng::Director::getInstance()->stepFrame(0);
    }

    void drag(const eng::Point& from, const eng::Point& to)
    {
        const int id = nextId_++;
        touches().touchesBegan({id}, {from});
        // Five even moves, the last landing on the end point: a drag of -80 passes -16, -32, -48
        // and -64. Dividing by 5.0f matters, since integer division would give 0 for the first
        // four steps.
        for (int step = 1; step <= 5; ++step)
            touches().touchesMoved({id}, {from + (to - from) * (step / 5.0f)});
        touches().touchesEnded({id}, {to});
        eng::Director::getInstance()->stepFrame(0);
    }

    // A point of the window where no node lies, clear of the overlay's buttons.
    static eng::Point emptyGround(ZRTerrainScene* scene)
    {
        const eng::Point point = VisibleArea::center() + eng::Point{-300, -250};
        // Checked on each call because the map may have moved beneath this fixed point. It has to
        // be an EXPECT: a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(scene->getScrollLayer()->isContainStronghold(point), nullptr);
        return point;
    }

    static bool blinks(ZRStronghold* node) { return node->getFlag()->getActionByTag(ZRStronghold::BlinkActionTag); }

    // Gives each simulated touch of a test its own id, so a new touch cannot be taken for an
    // earlier one.
    int nextId_ = 1;
};

TEST_F(ZRTerrainScrollLayerTest, ATapSelectsTheNodeAndADragDoesNot)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainScrollLayer* view = scene->getScrollLayer();
    // The drag begins right on flag 7, so it is the movement that keeps the node from being
    // selected.
    drag(flagOf(node(scene, 7)), flagOf(node(scene, 7)) + eng::Point{60, 40});
    EXPECT_EQ(view->getCurrentStronghold(), nullptr);
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), nullptr);

    tap(flagOf(node(scene, 7)));
    EXPECT_EQ(view->getCurrentStronghold(), node(scene, 7));
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 7));
    // Scrolling by a drag, or zooming, closes the panel again.
    drag(emptyGround(scene), emptyGround(scene) + eng::Point{-50, 0});
    EXPECT_EQ(view->getCurrentStronghold(), nullptr);
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), nullptr);
    tap(flagOf(node(scene, 7)));
    ASSERT_EQ(view->getCurrentStronghold(), node(scene, 7));
    view->setZoomScale(1.2f);
    EXPECT_EQ(view->getCurrentStronghold(), nullptr);
    // Losing the selection must also end the blink, or the flag would go on looking chosen.
    EXPECT_FALSE(blinks(node(scene, 7)));
}

TEST_F(ZRTerrainScrollLayerTest, BluePositionsCannotBeTappedWhilePositionsAreChosen)
{
    ZRTerrainScene* scene = open(MAP_MODEL_CHOOSE_POSITION, json_object());
    ASSERT_NE(scene, nullptr);
    tap(flagOf(node(scene, 7)));
    ASSERT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 7));
    // The refused tap must leave node 7 selected, not just fail to select 10.
    tap(flagOf(node(scene, 10)));
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 7));
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 7));
}

TEST_F(ZRTerrainScrollLayerTest, SelectingAnotherNodeDeselectsTheFirst)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    // The overlay's drawer slides up out of the way of node 10 first.
    eng::Director::getInstance()->stepFrame(0.6f);
    tap(flagOf(node(scene, 7)));
    // Gives the blink time to run, so the white colour expected below is checked on a flag whose
    // action was under way.
    eng::Director::getInstance()->stepFrame(0.3f);
    EXPECT_TRUE(blinks(node(scene, 7)));
    // Node 3, to the left of 7, is clear of the panel that opens to the right of 7.
    tap(flagOf(node(scene, 3)));
    EXPECT_FALSE(blinks(node(scene, 7)));
    EXPECT_EQ(node(scene, 7)->getFlag()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 3));
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 3));
}

TEST_F(ZRTerrainScrollLayerTest, ATapOnEmptyGroundClosesThePanelButALongPressDoesNot)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    tap(flagOf(node(scene, 7)));
    const eng::Point ground = emptyGround(scene);
    // Down and up lie 12 apart, too far to count as a tap, so the panel stays open. The next press
    // spans 6 and does count, which puts the limit somewhere between the two.
    press(ground, ground + eng::Point{12, 0});
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 7));
    press(ground, ground + eng::Point{6, 0});
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), nullptr);
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), nullptr);
    // A tap that begins on a node and ends on empty ground changes nothing.
    tap(flagOf(node(scene, 7)));
    // Judged by its start alone this press would select 10, and by its end alone it would close
    // the panel. Node 7 staying selected shows that both ends count.
    press(flagOf(node(scene, 10)), ground);
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), node(scene, 7));
}

TEST_F(ZRTerrainScrollLayerTest, WhileAFigureWalksTapsSelectNothingButTheMapDrags)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    scene->setMapState(MAP_STATE_WALKING);
    tap(flagOf(node(scene, 7)));
    EXPECT_EQ(scene->getScrollLayer()->getCurrentStronghold(), nullptr);
    const eng::Point before = scene->getScrollLayer()->getContentOffset();
    drag(emptyGround(scene), emptyGround(scene) + eng::Point{-80, 0});
    // The content offset follows the finger, so a drag to the left lowers x.
    EXPECT_LT(scene->getScrollLayer()->getContentOffset().x, before.x);
}

TEST_F(ZRTerrainScrollLayerTest, WhereFlagsOverlapTheFirstNodeOfTheMapWins)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    // Node 4 is moved onto node 2 and loses to it. Node 1 is then moved there as well and wins, so
    // the order of the nodes decides, not which of them was there first.
    node(scene, 4)->setPosition(node(scene, 2)->getPosition());
    EXPECT_EQ(scene->getScrollLayer()->isContainStronghold(flagOf(node(scene, 2))), node(scene, 2));
    node(scene, 1)->setPosition(node(scene, 2)->getPosition());
    EXPECT_EQ(scene->getScrollLayer()->isContainStronghold(flagOf(node(scene, 2))), node(scene, 1));
}

TEST_F(ZRTerrainScrollLayerTest, CentringOnTheOwnNodeZoomsInAndOpensItsPanel)
{
    // The only player here is not the own one, so there is nothing to centre on and both offset
    // and selection must stay untouched.
    ZRTerrainScene* alone = open(MAP_MODEL_WAR, warMapOf({playerEntryFor(BlueId, 2, 10, 2, 1)}));
    ASSERT_NE(alone, nullptr);
    const eng::Point offset = alone->getScrollLayer()->getContentOffset();
    alone->moveToSelfLocation();
    EXPECT_EQ(alone->getScrollLayer()->getContentOffset(), offset);
    EXPECT_EQ(alone->getScrollLayer()->getCurrentStronghold(), nullptr);

    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    scene->moveToSelfLocation();
    ZRTerrainScrollLayer* view = scene->getScrollLayer();
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1.4f);
    const eng::Point shown = node(scene, 3)->convertToWorldSpace(eng::Point{0, 0});
    // The tolerance of one unit allows for rounding in the scaled coordinates.
    EXPECT_NEAR(shown.x, VisibleArea::center().x, 1);
    EXPECT_NEAR(shown.y, VisibleArea::center().y, 1);
    EXPECT_EQ(view->getCurrentStronghold(), node(scene, 3));
    EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), node(scene, 3));
    // Near the map's edge the view stops at the edge rather than centring.
    scene->moveToStronghold(node(scene, 4));
    // At its largest x offset the container can go no further right, so node 4 stays more than 50
    // units left of the centre. It is selected all the same.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, view->maxContainerOffset().x);
    EXPECT_LT(node(scene, 4)->convertToWorldSpace(eng::Point{0, 0}).x, VisibleArea::center().x - 50);
    EXPECT_EQ(view->getCurrentStronghold(), node(scene, 4));
}

// The option row's rectangle in the window.
eng::Rect optionRowOf(ZRTerrainScene* scene)
{
    const eng::Node* row = scene->getUILayer()->getOptionArea();
    // Only the corner is converted to window coordinates; the size is taken as it is, so the
    // rectangle fits as long as the row is not scaled.
    return eng::Rect(row->convertToWorldSpace(eng::Point{}), row->getContentSize());
}

TEST_F(ZRTerrainScrollLayerTest, ANodeChosenUnderTheOptionRowIsScrolledClearAboveIt)
{
    ZRTerrainScene* scene = open(MAP_MODEL_WAR, warW(2));
    ASSERT_NE(scene, nullptr);
    ZRTerrainScrollLayer* view = scene->getScrollLayer();
    const eng::Rect row = optionRowOf(scene);
    struct Case {
        const char* name;
        float x;  // where the node's flag is brought first, in the window
        bool scrolls;
    };
    // The second and third cases straddle the row's left end: 5 units inside it the view has to
    // scroll, 40 units outside it the view must not.
    const Case cases[] = {
        {"under the row's middle", row.midX(), true},
        {"under the row's left end", row.minX() + 5, true},
        {"beside the row", row.minX() - 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The own node 3 is brought half under the row's top edge and tapped on its half above it.
        ZRStronghold* chosen = node(scene, 3);
        const eng::Point target{c.x, row.maxY()};
        // Shifting the offset moves the whole map by the same amount in the window, so adding the
        // distance from flag to target lands the flag on the target.
        view->setContentOffset(view->getContentOffset() + (target - flagOf(chosen)), false);
        // Guards the setup: if the view could not bring the flag to the row's edge, the checks
        // below would say nothing about the row.
        ASSERT_NEAR(flagOf(chosen).y, row.maxY(), 1);
        const eng::Point before = view->getContentOffset();
        // A quarter of the flag's height above its position is still on the flag but clear of the
        // row. For a flag 40 high that is 10 units above the edge.
        tap(flagOf(chosen) + eng::Point{0, 0.25f * chosen->getFlag()->getContentSize().height});
        EXPECT_EQ(view->getCurrentStronghold(), chosen);
        EXPECT_EQ(scene->getPopupLayer()->getCurrentStronghold(), chosen);
        const float flagBottom = chosen->getFlag()->convertToWorldSpace(eng::Point{}).y;
        if (c.scrolls) {
            EXPECT_GE(flagBottom, row.maxY());
            // The view may move only vertically to clear the row, so x must stay the same.
            EXPECT_FLOAT_EQ(view->getContentOffset().x, before.x);
        } else {
            EXPECT_EQ(view->getContentOffset(), before);
        }
        // Clears the selection so that the next case's tap selects the node afresh.
        view->disSelectedStronghold();
    }
}

TEST_F(ZRTerrainScrollLayerTest, WhileChoosingAPositionThereIsNoRowToScrollClearOf)
{
    ZRTerrainScene* scene = open(MAP_MODEL_CHOOSE_POSITION, json_object());
    ASSERT_NE(scene, nullptr);
    ZRTerrainScrollLayer* view = scene->getScrollLayer();
    ZRStronghold* chosen = node(scene, 7);
    // Brings the flag to 60 units above the middle of the window's bottom edge, low on the screen,
    // where a scroll to clear a row would show up as a changed offset.
    view->setContentOffset(view->getContentOffset() + (VisibleArea::bottom() + eng::Point{0, 60} - flagOf(chosen)), false);
    const eng::Point before = view->getContentOffset();
    tap(flagOf(chosen));
    EXPECT_EQ(view->getCurrentStronghold(), chosen);
    EXPECT_EQ(view->getContentOffset(), before);
}

}  // namespace
