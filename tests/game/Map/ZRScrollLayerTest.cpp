/*
 * Checks how the scrolling map layer turns raw finger events into panning, zooming, long-press
 * ticks and calls to its delegate. Touches enter through the director's dispatcher and time
 * advances by fixed frames of 1/60 s, so ticks fall on exact frame numbers. RecordingController
 * answers the layer's questions and logs the calls it receives; the tests compare that log with
 * the layer's offset and zoom. Battle mode and long-press repeat are separate switches, and the
 * guide step is global state that affects which moves get through.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <cmath>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRScrollLayer.h"
#include "Map/ZRScrollLayerDelegate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const eng::Size kMapSize(3000, 2000);
// Leaves room on all sides of the map, so the pans in these tests reach their full distance
// without being stopped at an edge.
const eng::Point kStartOffset(-1000, -600);

// Logs every call as "<what> <finger id>", with "@<frame>" on long-press ticks.
class RecordingController : public ZRScrollLayerDelegate {
public:
    // The answer decides whether the finger may pan at all; see
    // ControllerDecidesWhetherTheFingerPans.
    bool touchBegan(eng::Touch* touch) override
    {
        record("began", touch);
        return panOnBegin;
    }
    bool touchMoved(eng::Touch* touch) override
    {
        record("moved", touch);
        return passMoves;
    }
    void touchEnded(eng::Touch* touch) override { record("ended", touch); }
    void touchCancelled(eng::Touch* touch) override { record("cancelled", touch); }
    void repeatTouch(eng::Touch* touch) override
    {
        // The frame is logged for ticks alone, because they are the calls whose timing the tests
        // pin down.
        log.push_back("repeat " + std::to_string(touch->getId()) + " @" + std::to_string(frame));
    }

    bool panOnBegin = true;
    bool passMoves = true;
    // Advanced by stepFrames just before the director steps, so the first step after a reset
    // counts as frame 1.
    int frame = 0;
    std::vector<std::string> log;

private:
    void record(const char* what, const eng::Touch* touch)
    {
        log.push_back(std::string(what) + " " + std::to_string(touch->getId()));
    }
};

// The step sits in a singleton, so a test that changes it affects later tests until it is set
// back.
void setGuideStep(int step)
{
    json_t* player = json_pack("{s:i}", "init", step);
    ZRResourcesManager::getInstance()->verify(*player);
    json_decref(player);
}

class ZRScrollLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::resetInstance();
        // The scene must be running before the layer is added, since the dispatcher has to know
        // the layer for touches to reach it.
        scene_.reset(eng::Scene::create());
        eng::Director::getInstance()->runWithScene(scene_.get());
        setGuideStep(100);
        layer_.reset(makeMap(kStartOffset));
    }

    void TearDown() override
    {
        // The layer goes before the scene and the director, and well before controller_ is
        // destroyed, because it was given a plain pointer to that controller.
        layer_.reset();
        scene_.reset();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        // Undoes whatever step the test left in the shared manager.
        setGuideStep(100);
    }

    // A map on stage as the map layer sets one up: window-sized, zoom range, no bouncing.
    ZRScrollLayer* makeMap(const eng::Point& offset)
    {
        eng::Layer* container = eng::Layer::create();
        ZRScrollLayer* layer = ZRScrollLayer::create(eng::Director::getInstance()->getWinSize(), container);
        layer->setContentSize(kMapSize);
        layer->setMinScale(0.384284f);
        layer->setMaxScale(2.0f);
        layer->setBounceable(false);
        layer->setContentOffset(offset);
        layer->setScrollLayerDelegate(&controller_);
        scene_->addChild(layer);
        return layer;
    }

    // Long-press ticks need the second call; battle mode by itself changes how fingers are counted
    // and how ends are reported.
    void useBattleMode()
    {
        layer_->setBattleMode(true);
        layer_->setLongPressRepeat(true);
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    static void down(int id, const eng::Point& at) { touches().touchesBegan({id}, {at}); }
    static void move(int id, const eng::Point& to) { touches().touchesMoved({id}, {to}); }
    static void up(int id, const eng::Point& at) { touches().touchesEnded({id}, {at}); }

    void stepFrames(int count)
    {
        // Counting before stepping makes frame n equal to n/60 s since the reset: the first tick,
        // at 0.3 s, is frame 18.
        for (int i = 0; i < count; ++i) {
            ++controller_.frame;
            eng::Director::getInstance()->stepFrame(kFrame);
        }
    }

    eng::Point offset() const { return layer_->getContentOffset(); }

    RecordingController controller_;
    eng::RetainPtr<eng::Scene> scene_;
    // Holds its own reference, so the layer survives removeFromParent and can be inspected or put
    // back on stage afterwards.
    eng::RetainPtr<ZRScrollLayer> layer_;
};

using Log = std::vector<std::string>;

TEST_F(ZRScrollLayerTest, RegistersBelowTheInterfaceWithoutSwallowing)
{
    const eng::TouchDispatcher::Registration* registration =
        touches().findRegistration(layer_.get(), eng::TouchDispatcher::Kind::Targeted);
    // ASSERT, since the pointer is dereferenced on the next lines.
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->priority, -129);
    EXPECT_FALSE(registration->swallowsTouches);
}

TEST_F(ZRScrollLayerTest, MovesPassTheJitterAndTutorialFilters)
{
    struct Case {
        int guideStep;
        eng::Point delta;
        bool handled;
    };
    // The first two cases sit at the jitter limit: a move of exactly 3 points is dropped, while
    // (3, 1), about 3.16 long, passes. The rest vary the guide step: 18, 23 and 100 let a 20-point
    // move through, whereas 0, 17 and 99 block it.
    const Case cases[] = {
        {100, {3, 0}, false}, {100, {3, 1}, true},   {100, {0, -20}, true}, {17, {20, 0}, false},
        {18, {20, 0}, true},  {23, {20, 0}, true},   {99, {20, 0}, false},  {0, {20, 0}, false},
    };
    const eng::Point start(500, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.guideStep << " delta " << c.delta.x << "," << c.delta.y);
        setGuideStep(c.guideStep);
        controller_.log.clear();
        const eng::Point before = offset();
        down(1, start);
        move(1, start + c.delta);
        up(1, start + c.delta);
        // A filtered move vanishes from the log, but the finger's down and end still arrive.
        const Log expected = c.handled ? Log{"began 1", "moved 1", "ended 1"} : Log{"began 1", "ended 1"};
        EXPECT_EQ(controller_.log, expected);
        const eng::Point panned = c.handled ? before + c.delta : before;
        EXPECT_EQ(offset(), panned);
        stepFrames(120);  // let any deceleration settle before the next case
        // Has to follow the settling frames, because a map still gliding would drift away from the
        // restored offset.
        layer_->setContentOffset(kStartOffset);
    }
}

TEST_F(ZRScrollLayerTest, ControllerDecidesWhetherTheFingerPans)
{
    struct Case {
        bool panOnBegin;
        bool passMoves;
        bool pans;
    };
    // Either refusal is enough to hold the map: a false from touchBegan blocks the pan even if
    // moves are accepted, and a false from touchMoved blocks it even if the down was accepted.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "began " << c.panOnBegin << " moved " << c.passMoves);
        controller_.panOnBegin = c.panOnBegin;
        controller_.passMoves = c.passMoves;
        layer_->setContentOffset(kStartOffset);
        down(1, {500, 400});
        move(1, {540, 400});
        // The map follows the finger one to one, so x goes from -1000 to -960 when panning is
        // allowed.
        EXPECT_EQ(offset().x, c.pans ? kStartOffset.x + 40 : kStartOffset.x);
        up(1, {540, 400});
        stepFrames(120);
    }
}

TEST_F(ZRScrollLayerTest, HomeTakesTwoFingersAndOnlyTheFirstEndReachesTheController)
{
    // Must be on before the first finger goes down, or its claim would be missing from the trace.
    touches().setTraceEnabled(true);
    down(1, {400, 384});
    down(2, {600, 384});
    down(3, {800, 384});
    move(2, {700, 384});
    up(2, {700, 384});
    up(3, {800, 384});
    up(1, {400, 384});

    std::vector<bool> claims;
    for (const eng::TouchDispatcher::ClaimRecord& record : touches().claimTrace()) {
        // The trace may hold answers of other delegates too, so it is narrowed to this layer.
        if (record.delegateId == layer_->objectId())
            claims.push_back(record.claimed);
    }
    EXPECT_EQ(claims, (std::vector<bool>{true, true, false}));
    // The pinch zoomed the map and reached the controller as a move, but only finger 1's
    // down and end are the controller's gesture.
    EXPECT_GT(layer_->getZoomScale(), 1.0f);
    EXPECT_EQ(controller_.log, (Log{"began 1", "moved 2", "ended 1"}));
}

TEST_F(ZRScrollLayerTest, BattleTakesEveryFingerAndOffersEveryEnd)
{
    layer_->setBattleMode(true);
    down(1, {300, 384});
    down(2, {500, 384});
    down(3, {700, 384});
    up(3, {700, 384});
    up(1, {300, 384});
    up(2, {500, 384});
    // Three fingers are tracked here, where the home mode stops at two. The down is reported for
    // the first finger alone, but the ends come for all of them, in the order in which they lift.
    EXPECT_EQ(controller_.log, (Log{"began 1", "ended 3", "ended 1", "ended 2"}));
}

TEST_F(ZRScrollLayerTest, LongPressRepeatsForEveryFingerUntilTheyLift)
{
    struct Case {
        std::vector<int> fingers;
        Log expected;
    };
    // The first tick comes after 0.3 s and the next ones 0.2 s apart: frames 18, 30 and 42. Within
    // a tick the fingers are served in the order they went down.
    const Case cases[] = {
        {{1}, {"began 1", "repeat 1 @18", "repeat 1 @30", "repeat 1 @42"}},
        {{1, 2},
         {"began 1", "repeat 1 @18", "repeat 2 @18", "repeat 1 @30", "repeat 2 @30", "repeat 1 @42",
          "repeat 2 @42"}},
    };
    useBattleMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fingers.size() << " fingers");
        controller_.log.clear();
        controller_.frame = 0;
        for (int id : c.fingers)
            down(id, {300.0f + 100 * id, 384});
        // Stops between the tick at 42 and the one due at 54.
        stepFrames(45);
        EXPECT_TRUE(layer_->isLongPressed());
        for (int id : c.fingers)
            up(id, {300.0f + 100 * id, 384});
        // Lifting after a long press places nothing more.
        EXPECT_EQ(controller_.log, c.expected);
        EXPECT_FALSE(layer_->isLongPressed());
        // Runs on to frame 75, past the ticks that would be due at 54 and 66, so a timer left
        // running would show in the log.
        stepFrames(30);
        EXPECT_EQ(controller_.log, c.expected);
    }
}

TEST_F(ZRScrollLayerTest, LongPressHoldsTheMapStill)
{
    useBattleMode();
    down(1, {500, 400});
    // Exactly enough for the first tick, after which the gesture counts as a long press.
    stepFrames(18);
    move(1, {560, 400});
    EXPECT_EQ(offset(), kStartOffset);
    up(1, {560, 400});
    // Neither the 60-point move nor the end is reported once the ticks have begun.
    EXPECT_EQ(controller_.log, (Log{"began 1", "repeat 1 @18"}));
}

TEST_F(ZRScrollLayerTest, BattleTapPlacesButPanDoesNot)
{
    struct Case {
        bool battle;
        eng::Point delta;
        bool panned;
        Log expected;
    };
    // In battle an end means a placement, so it is withheld after a pan; at home it is reported
    // either way. The move (2, 2) is about 2.83 long, below the jitter limit, and therefore still
    // counts as a tap.
    const Case cases[] = {
        {true, {0, 0}, false, {"began 1", "ended 1"}},
        {true, {2, 2}, false, {"began 1", "ended 1"}},
        // A move past 5 points before the first tick cancels the long press and pans.
        {true, {40, 0}, true, {"began 1", "moved 1"}},
        {false, {0, 0}, false, {"began 1", "ended 1"}},
        {false, {40, 0}, true, {"began 1", "moved 1", "ended 1"}},
    };
    const eng::Point start(500, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle " << c.battle << " delta " << c.delta.x);
        layer_->setBattleMode(c.battle);
        layer_->setLongPressRepeat(c.battle);
        layer_->setContentOffset(kStartOffset);
        controller_.log.clear();
        // Both holds stay short of the first long-press tick.
        down(1, start);
        // With the five frames after the move this makes 10, short of the tick at frame 18.
        stepFrames(5);
        if (!(c.delta == eng::Point(0, 0)))
            move(1, start + c.delta);
        stepFrames(5);
        up(1, start + c.delta);
        EXPECT_EQ(controller_.log, c.expected);
        EXPECT_EQ(offset() == kStartOffset, !c.panned);
        stepFrames(120);
    }
}

TEST_F(ZRScrollLayerTest, PinchZoomStopsAtBothBounds)
{
    struct Case {
        float startGap;
        float endGap;
        float scale;
    };
    // The zoom follows the ratio of the gaps: 300 / 200 gives 1.5. The other two would give 9 and
    // 0.05, and stop at the maximum and minimum scale set in makeMap.
    const Case cases[] = {{100, 900, 2.0f}, {400, 20, 0.384284f}, {200, 300, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startGap << " to " << c.endGap);
        layer_->setZoomScale(1.0f);
        down(1, {100, 384});
        down(2, {100 + c.startGap, 384});
        // The gap changes in eight equal moves, by 100, -47.5 and 12.5 points, all well above the
        // jitter limit. The bound is reached part of the way through, so the later moves also
        // check that the zoom stays there.
        const float step = (c.endGap - c.startGap) / 8;
        for (int i = 1; i <= 8; ++i)
            move(2, {100 + c.startGap + step * i, 384});
        EXPECT_NEAR(layer_->getZoomScale(), c.scale, 1e-4f);
        up(2, {100 + c.endGap, 384});
        up(1, {100, 384});
        stepFrames(30);
    }
}

TEST_F(ZRScrollLayerTest, HiddenLayerRefusesTouchesAndForgetsItsFingers)
{
    down(1, {300, 384});
    down(2, {500, 384});
    layer_->setVisible(false);
    down(3, {700, 384});
    layer_->setVisible(true);
    // Fingers 1 and 2 were forgotten, so a new finger starts a gesture of its own.
    down(4, {600, 300});
    // Finger 3 went down while the layer was hidden and left no entry. Had fingers 1 and 2 still
    // been counted, finger 4 would have been a third one and refused.
    EXPECT_EQ(controller_.log, (Log{"began 1", "began 4"}));
}

TEST_F(ZRScrollLayerTest, CancelledFingerReachesTheControllerAndEndsTheGesture)
{
    useBattleMode();
    down(1, {500, 400});
    stepFrames(20);
    // Comes after the tick at 18, so the finger is in a long press. Unlike an end, the cancel is
    // passed on even then.
    touches().touchesCancelled({1}, {{500, 400}});
    EXPECT_FALSE(layer_->isLongPressed());
    // Covers frames 21 to 50, where ticks at 30 and 42 would fall if the press were still alive.
    stepFrames(30);
    EXPECT_EQ(controller_.log, (Log{"began 1", "repeat 1 @18", "cancelled 1"}));
}

TEST_F(ZRScrollLayerTest, ShakeJumpsDiagonallyAndReturnsToWhereItBegan)
{
    layer_->shake();
    // Calling again while it runs does not restart it.
    stepFrames(24);
    layer_->shake();
    int frames = 24;
    // The limit of 120 frames keeps a shake that never finishes from hanging the test; the check
    // for 50 frames then fails instead.
    while (layer_->isShaking() && frames < 120) {
        stepFrames(1);
        ++frames;
        const eng::Point jump = offset() - kStartOffset;
        // Equal distances on both axes are what makes the jump diagonal, whichever way it points.
        EXPECT_EQ(std::fabs(jump.x), std::fabs(jump.y));
        EXPECT_LE(std::fabs(jump.x), 15.0f);
    }
    EXPECT_LE(frames, 50);
    EXPECT_EQ(offset(), kStartOffset);
}

TEST_F(ZRScrollLayerTest, ShakeCutShortByLeavingTheStageLeavesNoTraceOnTheNextMap)
{
    layer_->shake();
    down(1, {300, 384});
    down(2, {500, 384});
    stepFrames(10);
    layer_->removeFromParent();
    EXPECT_FALSE(layer_->isShaking());
    // Leaving the stage ends the shake and puts the offset back at once, with no further frame
    // needed.
    EXPECT_EQ(offset(), kStartOffset);

    // The next map shakes about its own position.
    const eng::Point nextOffset(-200, -300);
    eng::RetainPtr<ZRScrollLayer> next(makeMap(nextOffset));
    next->shake();
    stepFrames(3);
    // A jump of up to 15 points on both axes is at most 15 * 1.414, about 21.2 points long.
    EXPECT_LE((next->getContentOffset() - nextOffset).length(), 22.0f);
    stepFrames(60);
    EXPECT_EQ(next->getContentOffset(), nextOffset);

    // Back on stage, the old map's fingers are gone: a new finger begins a new gesture.
    next->removeFromParent();
    controller_.log.clear();
    scene_->addChild(layer_.get());
    // The dispatcher hears that the old fingers have lifted, yet the layer logs no end for them,
    // because it dropped them when it left the stage.
    touches().touchesEnded({1, 2}, {{300, 384}, {500, 384}});
    down(3, {700, 384});
    EXPECT_EQ(controller_.log, (Log{"began 3"}));
}

} // namespace
