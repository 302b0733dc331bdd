/*
 * Runs the tutorial's battle steps and checks, after a tap, a choice or a placement, the step held
 * by the store, the steps queued as requests and what the dialog shows. One group enters a battle
 * overlay; the other uses a base map, where zoom and scrolling can be measured. Steps are set by
 * feeding the store a player object. Stored steps are read by emptying the network queue, so an
 * expectation covers what was queued since it was last emptied. The guide manager is a shared
 * instance, so state has to be put back between tests.
 */
#include <string>
#include <vector>

#include "tests/game/UI/Tutorial/GuideHomeFixture.h"
#include "tests/game/UI/Tutorial/GuideTaps.h"

#include "Map/ZRMapLayer.h"
#include "Map/ZRScrollLayer.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/BattleUILayer.h"
#include "UI/Battle/ZRBattleUnitBar.h"
#include "Widget/ZRTableView.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/BattleOverlayFixture.h"

namespace {

using Steps = std::vector<int>;

ZRGuideManager* guide()
{
    return ZRGuideManager::getInstance();
}

ZRGuideDialog* dialog()
{
    return guide()->getDialogLayer();
}

// The first battle's overlay with the campaign's troop bar: a troop to open the wall at index
// 1 and one to take the town at index 3.
class ZRGuideStepsBattleTest : public BattleOverlayFixture<BattleUILayer> {
protected:
    void SetUp() override
    {
        BattleOverlayFixture<BattleUILayer>::SetUp();
        setTroops({{1, 5, 1}, {5, 2, 1}, {2, 5, 1}, {9, 1, 1}});
        beneath_ = TouchProbe::create(-130);
        scene_->addChild(beneath_);
        // The dialog belongs to the shared manager and may still carry texts and enable rectangles
        // from an earlier test.
        dialog()->hideAll();
        dialog()->removeAllEnableRect();
        // The home base's check before every battle is what makes the manager hear the troop
        // counts; at the step passed over it shows nothing.
        arriveAtStep(19);
        guide()->checkGuide();
        dropQueuedRequests();
    }

    void TearDown() override
    {
        // Ends a pause made by the lesson. The plain resume() after it also ends one that a test
        // made itself, which this call leaves alone.
        ZRGuideManager::resumePausedBattle();
        eng::Director::getInstance()->resume();
        BattleOverlayFixture<BattleUILayer>::TearDown();
        // Step 100 is the finished tutorial; with the battle flag cleared as well, the next test
        // does not start in the middle of a battle step.
        arriveAtStep(100);
        guide()->setInBattle(false);
    }

    // Sets the step through the store's verify(), as player data does. This queues no request, so
    // arriving at a step and storing one stay apart in the checks. The packed object is this
    // method's own reference and is released after use.
    static void arriveAtStep(int step)
    {
        json_t* player = json_pack("{s:i}", "init", step);
        store()->verify(*player);
        json_decref(player);
    }

    // Enters the overlay at the step; the requests sent on the way are dropped.
    BattleUILayer& enterAt(int step)
    {
        arriveAtStep(step);
        BattleUILayer& overlay = enter();
        dropQueuedRequests();
        return overlay;
    }

    // Returns the "init" values in the order they were queued and passes over requests without
    // that key. The taken requests belong to the caller and are deleted here. A second call
    // returns just the steps stored since the first.
    static std::vector<int> storedSteps()
    {
        std::vector<int> steps;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            if (json_t* init = json_object_get(request->getMsg(), "init"))
                steps.push_back(static_cast<int>(json_integer_value(init)));
            delete request;
        }
        return steps;
    }

    static eng::Rect holeRect()
    {
        const eng::LayerColor* hole = dialog()->getHoleNode();
        return eng::Rect(hole->getPosition().x, hole->getPosition().y, hole->getContentSize().width,
                         hole->getContentSize().height);
    }

    // Where the troops of a chosen item are placed: the middle of the enable rectangle.
    static eng::Point placement()
    {
        // The enable rectangle is inset in the hole by 80 at the left and bottom and by 30 at the
        // right. In a hole 310 wide and 280 high the point lies 80 + 100 = 180 right of and 180
        // above the origin, while the hole's own middle is at 155, 140.
        const eng::Rect hole = holeRect();
        return eng::Point(hole.origin.x + 80 + (hole.size.width - 110) / 2, hole.origin.y + 80 + (hole.size.height - 80) / 2);
    }

    // True when the touch got past the tutorial to the probe, false when the tutorial kept it.
    bool tap(const eng::Point& point) { return tapReaches(*beneath_, point); }
    bool tapAside() { return tap(VisibleArea::rightTop() + eng::Point(-2, -2)); }

    static std::string line1() { return dialog()->getLine1()->getString(); }

    TouchProbe* beneath_ = nullptr;
};

TEST_F(ZRGuideStepsBattleTest, EnteringTheBattleEarlyStoresTheFirstBattleStepAndShowsThePlan)
{
    // Uses enter() directly, because enterAt() would drop the request for step 7 that is expected
    // below.
    arriveAtStep(3);
    BattleUILayer& overlay = enter();
    EXPECT_EQ(guide()->getParent(), &overlay);
    EXPECT_TRUE(guide()->isInBattle());
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(store()->getGuideStep(), 7);
    EXPECT_EQ(storedSteps(), (Steps{7}));
    EXPECT_EQ(line1(), "敌营前方炮火密集，");
    EXPECT_TRUE(dialog()->getRightPortrait()->isVisible());

    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store()->getGuideStep(), 8);
    EXPECT_EQ(line1(), "先派遣爆破鼠把城墙炸开！！！");
    EXPECT_TRUE(guide()->isMapCentred());
}

TEST_F(ZRGuideStepsBattleTest, ChoosingTheFirstTroopTakesAnyTapAndPointsAtThePlacement)
{
    enterAt(9);
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击选择爆破鼠");
    EXPECT_TRUE(dialog()->getHand()->isVisible());
    EXPECT_FALSE(dialog()->getBox()->isVisible());
    // Even a tap on the troop bar's item is the tutorial's.
    EXPECT_FALSE(tap(holeRect().origin + eng::Point(10, 10)));
    // The tap ended at the dialog and did not reach the bar, yet index 1 is selected: the tutorial
    // makes the choice itself and goes from 9 to 11.
    EXPECT_EQ(record()->selectedIndex, 1);
    EXPECT_EQ(store()->getGuideStep(), 11);
    EXPECT_EQ(storedSteps(), (Steps{11}));
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击派遣爆破鼠");
}

TEST_F(ZRGuideStepsBattleTest, EachTroopChoiceLightsTheMiddleOfTheTroopItNames)
{
    struct Case {
        int step;
        unsigned item;
    };
    for (const Case& c : {Case{9, 1}, Case{13, 3}}) {
        SCOPED_TRACE(c.step);
        BattleUILayer& overlay = enterAt(c.step);
        ASSERT_NE(overlay.getUnitBar(), nullptr);
        // The bar decides where a troop lies, so the hole is compared with the cell's position in
        // the world and not with fixed numbers.
        const eng::TableViewCell* cell = overlay.getUnitBar()->getTable()->cellAtIndex(c.item);
        ASSERT_NE(cell, nullptr) << "the troop is not in the bar";
        const eng::Size size = cell->getContentSize();
        const eng::Point middle = cell->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
        EXPECT_TRUE(holeRect().containsPoint(middle))
            << "the hole from x " << holeRect().origin.x << " misses the troop's middle at x " << middle.x;
        overlay_->removeFromParent();
        overlay_.reset();
    }
}

// Choosing keeps the tap, placing lets it through. The step then waits for the chosen troop's
// count: neither the tap nor a count of 1 moves it, a count of 0 takes 11 to 12.
TEST_F(ZRGuideStepsBattleTest, PlacingTheChosenTroopsMovesOnOnlyWhenTheLastIsPlaced)
{
    enterAt(9);
    EXPECT_FALSE(tapAside());
    // Discards the 11 stored by the choice, which would otherwise turn up in the empty list
    // expected after the first placement.
    storedSteps();
    // Outside the placement area nothing happens.
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(store()->getGuideStep(), 11);
    // A troop placed with another left.
    EXPECT_TRUE(tap(placement()));
    record()->updateSelectedUnitCount(1);
    EXPECT_EQ(store()->getGuideStep(), 11);
    EXPECT_EQ(storedSteps(), Steps{});
    // The last one: its count reaches the tutorial through the notification.
    record()->updateSelectedUnitCount(0);
    EXPECT_EQ(store()->getGuideStep(), 12);
    EXPECT_EQ(storedSteps(), (Steps{12}));
    EXPECT_EQ(line1(), "城墙被炸开了！！！");
}

TEST_F(ZRGuideStepsBattleTest, TheSecondTroopIsChosenAndPlacedTheSameWay)
{
    enterAt(13);
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "点击选择龙");
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(record()->selectedIndex, 3);
    EXPECT_EQ(dialog()->getTipLabel()->getString(), "派龙屠城！！！");
    EXPECT_EQ(store()->getGuideStep(), 15);
    record()->updateSelectedUnitCount(0);
    EXPECT_EQ(store()->getGuideStep(), 16);
    // Read once at the end, so the choice's 15 and the last placement's 16 are both in the list.
    EXPECT_EQ(storedSteps(), (Steps{15, 16}));
}

// On entering at a placement step there was no tap to choose the troop, so showing the step has to
// select it; 15 goes with index 3.
TEST_F(ZRGuideStepsBattleTest, ReenteringAtAPlacementStepOnlySelectsItsTroopAgain)
{
    enterAt(15);
    EXPECT_EQ(record()->selectedIndex, 3);
    EXPECT_EQ(store()->getGuideStep(), 15);
    EXPECT_EQ(storedSteps(), Steps{});
}

// One tap takes the lesson from 16 through 17 to 18, stores both and ends the director's pause,
// without which the battle would stand still. At 18 the box is gone and touches reach the probe.
TEST_F(ZRGuideStepsBattleTest, TheLessonStopsTheBattleUntilItsTapThenEveryTouchPasses)
{
    enterAt(16);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(line1(), "现在你学会如何派兵遣将了！");
    EXPECT_FALSE(tapAside());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(store()->getGuideStep(), 18);
    EXPECT_EQ(storedSteps(), (Steps{17, 18}));
    EXPECT_FALSE(dialog()->getBox()->isVisible());
    EXPECT_TRUE(tapAside());
    EXPECT_TRUE(tap(VisibleArea::center()));
}

TEST_F(ZRGuideStepsBattleTest, LeavingTheBattleDuringTheLessonLetsTheDirectorRunAgain)
{
    enterAt(16);
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());
    // The hook is called directly. The manager has to leave the overlay here and end its pause, or
    // the director would stay stopped after the battle.
    overlay_->onExitTransitionDidStart();
    EXPECT_EQ(guide()->getParent(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());

    // The same when the overlay goes without its exit transition.
    enterAt(16);
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());
    overlay_->removeFromParent();
    overlay_.reset();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

TEST_F(ZRGuideStepsBattleTest, TheDirectorStoppedByTheLessonRunsBeforeAnActivitySwitch)
{
    enterAt(16);
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());
    // The manager tells its own pause from others. Once this call has ended the lesson's pause,
    // the next one must not touch the pause set by the test.
    ZRGuideManager::resumePausedBattle();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // A director paused for another reason is left as it is.
    eng::Director::getInstance()->pause();
    ZRGuideManager::resumePausedBattle();
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
}

// The battle steps on a base map, where the map can be centred, and on the home base after a
// battle that ended early.
class ZRGuideStepsBattleMapTest : public GuideHomeFixture {
protected:
    ZRScrollLayer* scroll() const { return scene()->getMapLayer()->getScrollLayer(); }
};

// The centred flag guards the zoom: the first showing of 8 zooms to 0.85 and sets it, and a repeat
// leaves a zoom of 1.0 alone. Showing 7 clears the flag, so the next 8 zooms again.
TEST_F(ZRGuideStepsBattleMapTest, TheWallStepCentresTheMapOncePerVisit)
{
    guide()->setInBattle(true);
    arriveAtStep(8);
    guide()->showBattleGuide();
    EXPECT_FLOAT_EQ(scroll()->getZoomScale(), 0.85f);
    EXPECT_TRUE(guide()->isMapCentred());

    scroll()->setZoomScale(1.0f);
    guide()->showBattleGuide();
    EXPECT_FLOAT_EQ(scroll()->getZoomScale(), 1.0f) << "centred once";

    arriveAtStep(7);
    guide()->showBattleGuide();
    EXPECT_FALSE(guide()->isMapCentred());
    arriveAtStep(8);
    guide()->showBattleGuide();
    EXPECT_FLOAT_EQ(scroll()->getZoomScale(), 0.85f);
}

TEST_F(ZRGuideStepsBattleMapTest, MovingTheMapZoomsAtOnceAndScrollsAtOnceOrOverTime)
{
    // The target must differ from 0 in x, because the timed move below starts at offset 0 and is
    // checked for not having arrived.
    const ZRMapCoordinate tile(24, 0);
    const eng::Point centre = scene()->getMapLayer()->coordinateToPosition(tile);
    // This is the layer's scale, not its zoom, so one target serves the moves to 0.9 and 0.85. A
    // centre at 400, 200 with a scale of 1 gives -200, -100.
    const float k = scroll()->getScale();
    const eng::Point target(-centre.x * k * 0.5f, -centre.y * k * 0.5f);

    scroll()->setZoomScale(1.0f);
    guide()->moveScrollView(tile, 0.9f, 0);
    EXPECT_FLOAT_EQ(scroll()->getZoomScale(), 0.9f);
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().x, target.x);
    EXPECT_FLOAT_EQ(scroll()->getContentOffset().y, target.y);

    scroll()->setZoomScale(1.0f);
    scroll()->setContentOffset(eng::Point(0, 0));
    guide()->moveScrollView(tile, 0.85f, 0.5f);
    EXPECT_FLOAT_EQ(scroll()->getZoomScale(), 0.85f);
    EXPECT_NE(scroll()->getContentOffset().x, target.x) << "still on its way";
    // 40 frames of 1/60 make about 0.67 seconds, past the 0.5 of the move.
    for (int frame = 0; frame < 40; ++frame)
        eng::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_NEAR(scroll()->getContentOffset().x, target.x, 0.01f);
    EXPECT_NEAR(scroll()->getContentOffset().y, target.y, 0.01f);
}

TEST_F(ZRGuideStepsBattleMapTest, ATapAtTheTroopChoiceOnTheHomeBaseStillSelectsAndMovesOn)
{
    TagRecorder selections(NOTIFICATION_TAG_BATTLE_SELECT_UNIT);
    eng::Array* list = eng::Array::create();
    for (int kind : {1, 5, 2, 9})
        list->addObject(ZRBattleUnitItem::create(kind, 2, 1));
    ZRBattleUnitDataSource::getInstance()->setDataSource(list);
    arriveAtStep(9);
    guide()->showGuide();
    EXPECT_FALSE(tapAside());
    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(store().getGuideStep(), 11);
    EXPECT_EQ(storedSteps(), (Steps{11}));
    // Placing steps wait for a battle.
    ZRBattleUnitDataSource::getInstance()->selectedIndex = 1;
    // In a battle this count takes 11 to 12; here the step has to stay.
    ZRBattleUnitDataSource::getInstance()->updateSelectedUnitCount(0);
    EXPECT_EQ(store().getGuideStep(), 11);
    ZRBattleUnitDataSource::getInstance()->resetData();
}

TEST_F(ZRGuideStepsBattleMapTest, TheTapsOfTheBattleSpeechesWaitForABattle)
{
    for (int step : {7, 8, 12, 16})
        expectShownAndTappedStepStays(step);
}

} // namespace
