/*
 * Checks how a bare control turns touches into events, highlight and state. The fixture places the
 * control under a parent node in a running scene. Touches go through the director's dispatcher,
 * whose claim trace tells whether the control took them, and an EventLog added as a target records
 * which actions ran and in what order. Events are bit flags, so one call can add, remove or send
 * several.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using eng::ControlEvent;

// Has two actions on one target, so that a test can see which of them ran, for which event and in
// what order.
class EventLog : public eng::Object {
public:
    void first(eng::Object*, unsigned event) { lines.push_back("first " + std::to_string(event)); }
    void second(eng::Object*, unsigned event) { lines.push_back("second " + std::to_string(event)); }
    std::vector<std::string> lines;
};

// A bare control of 100 x 50 with its bottom-left corner at (100, 100).
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        // The extra node between scene and control lets a test hide an ancestor while the
        // control's own visible flag stays set.
        parent = eng::Node::create();
        scene->addChild(parent);
        control = new eng::Control();
        ASSERT_TRUE(control->init());
        // Hands the reference that came with new over to the pool, so the fixture has no control
        // to delete.
        control->autorelease();
        control->setContentSize(eng::Size(100, 50));
        control->setPosition(eng::Point(100, 100));
        parent->addChild(control);
    }

    void TearDown() override
    {
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    // Plays one whole touch and returns whether it was claimed. The trace is cleared first, so its
    // front entry belongs to this touch, and an empty trace counts as not claimed. A move is sent
    // only if the two points differ, so a tap in place produces no drag events.
    bool tap(const eng::Point& down, const eng::Point& up)
    {
        touches().setTraceEnabled(true);
        touches().clearClaimTrace();
        touches().touchesBegan({1}, {down});
        if (!(up == down))
            touches().touchesMoved({1}, {up});
        touches().touchesEnded({1}, {up});
        return !touches().claimTrace().empty() && touches().claimTrace().front().claimed;
    }

    eng::Scene* scene = nullptr;
    eng::Node* parent = nullptr;
    eng::Control* control = nullptr;
    // As a member it is still alive in TearDown, so the control's target outlasts the scene.
    EventLog log;
};

TEST_F(ControlTest, RegistersTargetedAndSwallowingAtPriorityOne)
{
    // No test code registers the control; being in the running scene has to be enough.
    const auto* registration = touches().findRegistration(control, eng::TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->priority, 1);
    EXPECT_TRUE(registration->swallowsTouches);
}

TEST_F(ControlTest, TouchesSendEventsToTargetsInTheOrderAdded)
{
    const unsigned all = ControlEvent::TouchDown | ControlEvent::DragInside | ControlEvent::DragOutside
        | ControlEvent::DragExit | ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside;
    // The action named second is added before first, so the expected lines follow the order of
    // adding and not the names. It listens to TouchUpInside alone and stays silent for the other
    // events.
    control->addTargetWithActionForControlEvents(&log, eng::controlSelector(&EventLog::second), ControlEvent::TouchUpInside);
    control->addTargetWithActionForControlEvents(&log, eng::controlSelector(&EventLog::first), all);
    const std::string down = std::to_string(ControlEvent::TouchDown);
    const std::string upInside = std::to_string(ControlEvent::TouchUpInside);

    EXPECT_TRUE(tap(eng::Point(150, 120), eng::Point(150, 120)));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first " + down, "second " + upInside, "first " + upInside}));

    log.lines.clear();
    // The control ends at x = 200, so the move to 300 leaves it: one move sends DragExit and then
    // DragOutside, and lifting the finger there is TouchUpOutside, which second does not hear.
    EXPECT_TRUE(tap(eng::Point(150, 120), eng::Point(300, 120)));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first " + down, "first " + std::to_string(ControlEvent::DragExit),
                                                   "first " + std::to_string(ControlEvent::DragOutside),
                                                   "first " + std::to_string(ControlEvent::TouchUpOutside)}));

    log.lines.clear();
    control->removeTargetWithActionForControlEvents(&log, eng::controlSelector(&EventLog::first), all);
    // Nothing listens to ValueChanged, so sending both flags calls only second, once, with the
    // single event that matched and not the whole mask.
    control->sendActionsForControlEvents(ControlEvent::TouchUpInside | ControlEvent::ValueChanged);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"second " + upInside}));

    // Without an action every action of the target goes.
    log.lines.clear();
    // The null selector stands for every action of this target, so second goes without being
    // named.
    control->removeTargetWithActionForControlEvents(&log, nullptr, ControlEvent::TouchUpInside);
    control->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ControlTest, OnlyAnEnabledControlInSightTakesTouchesThatHitIt)
{
    struct Case {
        std::string name;
        bool enabled;
        bool visible;
        bool parentVisible;
        eng::Point at;
        bool taken;
    };
    // The control covers x from 100 to 200 and y from 100 to 150. Its far corner (200, 150) still
    // counts as a hit, and x = 201 is the first whole point outside.
    const Case cases[] = {
        {"inside", true, true, true, {150, 120}, true},
        {"on the edge", true, true, true, {200, 150}, true},
        {"outside", true, true, true, {201, 120}, false},
        {"disabled", false, true, true, {150, 120}, false},
        {"hidden", true, false, true, {150, 120}, false},
        {"under a hidden parent", true, true, false, {150, 120}, false},
    };
    for (const Case& c : cases) {
        // The rows share one control and one parent, so all three flags are set each time to undo
        // the row before.
        control->setEnabled(c.enabled);
        control->setVisible(c.visible);
        parent->setVisible(c.parentVisible);
        EXPECT_EQ(tap(c.at, c.at), c.taken) << c.name;
        // The touch is over by now, so no highlight may remain, whether it was taken or not.
        EXPECT_FALSE(control->isHighlighted()) << c.name;
    }
}

TEST_F(ControlTest, StateFollowsTheFlags)
{
    EXPECT_EQ(control->getState(), eng::ControlState::Normal);
    control->setSelected(true);
    EXPECT_EQ(control->getState(), eng::ControlState::Selected);
    // Earlier flags are not cleared by the test, so the expected states show the precedence:
    // disabled wins over highlighted, and highlighted over selected.
    control->setHighlighted(true);
    EXPECT_EQ(control->getState(), eng::ControlState::Highlighted);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), eng::ControlState::Disabled);
}

} // namespace
