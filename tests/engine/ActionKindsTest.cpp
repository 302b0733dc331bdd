/*
 * Runs the engine's action kinds on nodes, mostly through the Director's ActionManager, and
 * compares the values they leave with numbers worked out beforehand. Time comes only from the dt
 * handed to an update or a step, so no result depends on a clock. A typical test adds an action
 * with run(), advances with frames() and reads the node; a few call step(), reverse() or ease()
 * directly. The loops over kindCases and reverseCases call SetUp() and TearDown() for each row, so
 * that no row sees the values or actions of the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Progress.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/ColorNode.h"
#include "engine/scene/Director.h"

namespace {

using eng::Point;

// 1/60 has no exact float value, so sixty of these add up only nearly to a second. The tests still
// expect a one-second action to end on frame 60 and not on frame 59.
constexpr float Frame = 1.0f / 60;

// A node every kind can drive: position, scale, rotation, colour, opacity and a percentage.
class Gauge : public eng::ColorNode, public eng::ProgressTarget {
public:
    static Gauge* create()
    {
        // The pool owns the reference from new, so the gauge lasts past the next drain only if
        // something retains it, as node_ does.
        auto* gauge = new Gauge();
        gauge->init();
        gauge->autorelease();
        return gauge;
    }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    // Two table rows lean on this 20: ProgressTo goes 20, 50, 80, and ProgressFromTo with its
    // reverse goes from 20 to 70 and back to 20.
    float percentage_ = 20;
};

class ActionKinds : public ::testing::Test {
protected:
    // Starts from values that tell kinds apart: from (10, 20), MoveTo (110, -20) and MoveBy (100,
    // -40) must end at the same point, which they would not from another start. The table loops
    // call this again, and the new gauge then replaces the old one.
    void SetUp() override
    {
        node_.reset(Gauge::create());
        node_->setPosition(Point(10, 20));
        node_->setScale(2);
        node_->setRotation(30);
        node_->setOpacity(100);
        node_->setColor({0, 0, 0});
    }
    // The manager belongs to the Director and outlives the fixture, so actions left in it would
    // step in later tests. The drain comes last to let go of what the removal and the reset put in
    // the pool. After a table loop this runs a second time, with node_ already empty.
    void TearDown() override
    {
        manager().removeAllActions();
        node_.reset();
        eng::AutoreleasePool::current().drain();
    }

    static eng::ActionManager& manager() { return eng::Director::getInstance()->getActionManager(); }
    // Passing false lets the action step although the node has never entered a scene.
    void run(eng::Action* action) { manager().addAction(action, node_.get(), false); }
    // A dt of 0 still counts as a step: it starts an action without moving it along.
    static void frames(int count, float dt = Frame)
    {
        for (int i = 0; i < count; ++i)
            manager().update(dt);
    }
    unsigned running() const { return manager().numberOfRunningActionsInTarget(node_.get()); }

    eng::RetainPtr<Gauge> node_;
};

using Reading = std::function<std::vector<float>(const Gauge&)>;

std::vector<float> position(const Gauge& node) { return {node.getPositionX(), node.getPositionY()}; }
std::vector<float> scale(const Gauge& node) { return {node.getScaleX(), node.getScaleY()}; }
std::vector<float> rotation(const Gauge& node) { return {node.getRotation()}; }
std::vector<float> opacity(const Gauge& node) { return {float(node.getOpacity())}; }
std::vector<float> color(const Gauge& node)
{
    return {float(node.getColor().r), float(node.getColor().g), float(node.getColor().b)};
}
std::vector<float> percentage(const Gauge& node) { return {node.getPercentage()}; }

// One row for a kind. It holds a function and not a ready action, because an autoreleased action
// made with the table would be gone after the first drain.
struct KindCase {
    const char* name;
    std::function<eng::FiniteTimeAction*()> make;  // every action lasts one second
    // Only the values this returns are compared, and their number must match the three lists
    // below.
    Reading read;
    float startRotation;                           // the node starts at 30 degrees otherwise
    // Rotation takes the shorter way and is not wrapped: 350 to 10 is +20 and ends at 370, while
    // 10 to 300 is -70 and ends at -60. One hop of height 50 is at its peak halfway, y = 20 + 50 =
    // 70; two hops touch down there, leaving y = 40 on the straight line from 20 to 60.
    std::vector<float> start, middle, end;
};

// Start: a frame of 0 s starts the action. Middle: 30 frames of 1/60 s. End: 60 frames.
const KindCase kindCases[] = {
    {"MoveTo", [] { return eng::MoveTo::create(1, {110, -20}); }, position, 30, {10, 20}, {60, 0}, {110, -20}},
    {"MoveBy", [] { return eng::MoveBy::create(1, {100, -40}); }, position, 30, {10, 20}, {60, 0}, {110, -20}},
    {"ScaleTo", [] { return eng::ScaleTo::create(1, 4); }, scale, 30, {2, 2}, {3, 3}, {4, 4}},
    {"ScaleToXY", [] { return eng::ScaleTo::create(1, 4, 1); }, scale, 30, {2, 2}, {3, 1.5f}, {4, 1}},
    {"ScaleBy", [] { return eng::ScaleBy::create(1, 3, 0.5f); }, scale, 30, {2, 2}, {4, 1.5f}, {6, 1}},
    {"RotateTo", [] { return eng::RotateTo::create(1, 90); }, rotation, 30, {30}, {60}, {90}},
    {"RotateToAcrossZero", [] { return eng::RotateTo::create(1, 10); }, rotation, 350, {350}, {360}, {370}},
    {"RotateToBackwards", [] { return eng::RotateTo::create(1, 300); }, rotation, 10, {10}, {-25}, {-60}},
    {"RotateBy", [] { return eng::RotateBy::create(1, -90); }, rotation, 30, {30}, {-15}, {-60}},
    {"FadeTo", [] { return eng::FadeTo::create(1, 200); }, opacity, 30, {100}, {150}, {200}},
    {"FadeIn", [] { return eng::FadeIn::create(1); }, opacity, 30, {0}, {128}, {255}},
    {"FadeOut", [] { return eng::FadeOut::create(1); }, opacity, 30, {255}, {128}, {0}},
    {"TintTo", [] { return eng::TintTo::create(1, 64, 255, 200); }, color, 30, {0, 0, 0}, {32, 128, 100}, {64, 255, 200}},
    {"JumpBy", [] { return eng::JumpBy::create(1, {100, 0}, 50, 1); }, position, 30, {10, 20}, {60, 70}, {110, 20}},
    {"JumpToTwoHops", [] { return eng::JumpTo::create(1, {110, 60}, 50, 2); }, position, 30, {10, 20}, {60, 40}, {110, 60}},
    {"ProgressTo", [] { return eng::ProgressTo::create(1, 80); }, percentage, 30, {20}, {50}, {80}},
    {"ProgressFromTo", [] { return eng::ProgressFromTo::create(1, 90, 10); }, percentage, 30, {90}, {50}, {10}},
    {"DelayTime", [] { return eng::DelayTime::create(1); }, position, 30, {10, 20}, {10, 20}, {10, 20}},
};

// The size check returns from this helper only, which keeps the loop from reading past the end of
// the shorter list. The calling test goes on, so where has to name the row.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance,
                const std::string& where)
{
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << where << " value " << i;
}

TEST_F(ActionKinds, EachKindStartsMovesAndEndsExactly)
{
    for (const KindCase& kind : kindCases) {
        SetUp();
        // Has to come before the first step, since that is when the action takes its start value.
        node_->setRotation(kind.startRotation);
        run(kind.make());
        // FadeIn must already read 0 here, although the node's opacity was 100: the fades set
        // their own start.
        frames(1, 0);
        expectNear(kind.read(*node_), kind.start, 0.01f, std::string(kind.name) + " at start");
        frames(30);
        // The tolerance of 0.6 covers a half rounded to a whole channel value: 127.5 may read 128,
        // but 127 would miss by 1.
        expectNear(kind.read(*node_), kind.middle, 0.6f, std::string(kind.name) + " in the middle");
        // One frame for the start took no time, so this makes 59 timed frames and the action must
        // still be running.
        frames(29);
        EXPECT_EQ(running(), 1u) << kind.name << " ended a frame early";
        frames(1);
        // Compared without tolerance: the last step must land on the end value itself, not on a
        // sum of small steps.
        EXPECT_EQ(kind.read(*node_), kind.end) << kind.name << " at the end";
        EXPECT_EQ(running(), 0u) << kind.name << " still running";
        TearDown();
    }
}

// The plain node has neither colour nor percentage to drive. The actions must still run out their
// 0.1 s, about six of the ten frames, and leave the manager.
TEST_F(ActionKinds, ColourKindsOnAPlainNodeLeaveItAlone)
{
    eng::RetainPtr<eng::Node> plain(eng::Node::create());
    plain->setPosition(Point(5, 5));
    const std::vector<eng::FiniteTimeAction*> actions{eng::FadeIn::create(0.1f), eng::FadeTo::create(0.1f, 10),
                                                      eng::TintTo::create(0.1f, 1, 2, 3),
                                                      eng::ProgressTo::create(0.1f, 50)};
    for (eng::FiniteTimeAction* action : actions)
        manager().addAction(action, plain.get(), false);
    frames(10);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(plain.get()), 0u);
    EXPECT_EQ(plain->getPosition(), Point(5, 5));
}

// A sequence made only of instants has no duration, so both of its parts must apply within the
// single frame.
TEST_F(ActionKinds, InstantKindsApplyOnTheirFirstStep)
{
    run(eng::Sequence::create({eng::Hide::create(), eng::Place::create({7, 8})}));
    frames(1);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), Point(7, 8));
    run(eng::Show::create());
    frames(1);
    EXPECT_TRUE(node_->isVisible());
}

struct StepCase {
    const char* name;
    std::function<eng::Action*()> make;
    // The times are added up from the first step on, so 0, 0.25 and 0.25 finish a half-second
    // action on the third step.
    std::vector<std::pair<float, bool>> steps;  // each step's time and whether it ends the action
};

// The manager drops an action on what its step answers, so the answer must be isDone's.
TEST_F(ActionKinds, StepAnswersWhetherTheActionIsDone)
{
    // 0.05f is exactly half of 0.1f, so two such steps fill the delay without rounding, and the
    // instant behind it must fire in that same second step. The forever row spans ten rounds in
    // its step of 1 and still answers false.
    const StepCase cases[] = {
        {"interval", [] { return eng::MoveBy::create(0.5f, {10, 0}); }, {{0, false}, {0.25f, false}, {0.25f, true}}},
        {"interval of no time", [] { return eng::DelayTime::create(0); }, {{0, true}}},
        {"instant", [] { return eng::Show::create(); }, {{0, true}, {1, true}}},
        {"sequence ending on an instant", [] { return eng::Sequence::create({eng::DelayTime::create(0.1f), eng::Hide::create()}); },
         {{0.05f, false}, {0.05f, true}}},
        {"repeat forever", [] { return eng::RepeatForever::create(eng::MoveBy::create(0.1f, {1, 0})); },
         {{0.1f, false}, {1, false}}},
    };
    for (const StepCase& c : cases) {
        eng::RetainPtr<eng::Action> action(c.make());
        // Drives the action by hand, without the manager, so that only the action's own answers
        // are tested.
        action->startWithTarget(node_.get());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const bool answer = action->step(c.steps[i].first);
            EXPECT_EQ(answer, c.steps[i].second) << c.name << " step " << i;
            EXPECT_EQ(answer, action->isDone()) << c.name << " step " << i;
        }
        action->stop();
    }
}

// The delay runs out on the sixth frame. From then on neither the move after RemoveSelf nor the
// separate turn may go on. node_ holds its own reference, so the node can still be read after
// leaving its parent.
TEST_F(ActionKinds, RemoveSelfTakesTheNodeOutOfItsParentAndStopsItsActions)
{
    eng::RetainPtr<eng::Node> parent(eng::Node::create());
    parent->addChild(node_.get());
    run(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                               eng::MoveBy::create(1, {100, 0})}));
    run(eng::RotateBy::create(1, 90));
    frames(6);
    EXPECT_EQ(node_->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(running(), 0u);
    // The values are recorded and not predicted, because the test asks only that the next 30
    // frames leave them unchanged.
    const Point stoppedAt = node_->getPosition();
    const float rotationAtStop = node_->getRotation();
    frames(30);
    EXPECT_EQ(node_->getPosition(), stoppedAt);
    EXPECT_EQ(node_->getRotation(), rotationAtStop);
}

// Actions whose reverse undoes them: running the action and then its reverse gives back the
// values the node started with.
struct ReverseCase {
    const char* name;
    std::function<eng::FiniteTimeAction*()> make;
    Reading read;
};

// The factors are powers of two, which invert exactly: three rounds of doubling take 2 to 16, and
// the reverse brings it back to 2. ProgressFromTo sets absolute values, so it restores the start
// only because it begins at the gauge's own 20.
const ReverseCase reverseCases[] = {
    {"MoveBy", [] { return eng::MoveBy::create(0.5f, {30, -12}); }, position},
    {"ScaleBy", [] { return eng::ScaleBy::create(0.5f, 4, 0.5f); }, scale},
    {"RotateBy", [] { return eng::RotateBy::create(0.5f, 200); }, rotation},
    {"JumpBy", [] { return eng::JumpBy::create(0.5f, {40, 8}, 30, 3); }, position},
    {"ProgressFromTo", [] { return eng::ProgressFromTo::create(0.5f, 20, 70); }, percentage},
    {"Sequence",
     [] {
         return eng::Sequence::create({eng::MoveBy::create(0.25f, {16, 0}), eng::DelayTime::create(0.1f),
                                       eng::MoveBy::create(0.25f, {0, 32})});
     },
     position},
    {"Spawn",
     [] { return eng::Spawn::create({eng::MoveBy::create(0.5f, {8, 8}), eng::ScaleBy::create(0.25f, 2)}); },
     [](const Gauge& node) { return std::vector<float>{node.getPositionX(), node.getScaleX()}; }},
    {"Repeat", [] { return eng::Repeat::create(eng::ScaleBy::create(0.125f, 2), 3); }, scale},
};

TEST_F(ActionKinds, ReverseUndoesTheAction)
{
    for (const ReverseCase& kind : reverseCases) {
        SetUp();
        const std::vector<float> before = kind.read(*node_);
        eng::FiniteTimeAction* action = kind.make();
        // Taken before the action has run, so the reverse can rest only on what the action was
        // created with, not on where the node started.
        eng::FiniteTimeAction* reversed = action->reverse();
        ASSERT_NE(reversed, nullptr) << kind.name;
        EXPECT_EQ(reversed->getDuration(), action->getDuration()) << kind.name;
        run(eng::Sequence::create({action, reversed}));
        // 90 frames are 1.5 s, enough for the longest row: the sequence lasts 0.6 s, or 1.2 s with
        // its reverse.
        frames(90);
        expectNear(kind.read(*node_), before, 1e-4f, kind.name);
        TearDown();
    }
}

TEST_F(ActionKinds, ReverseOfAFadeIsTheOppositeFade)
{
    // The reverse acts as a FadeOut, so it must jump from the node's 100 to 255 on its first step
    // before fading to 0.
    run(eng::FadeIn::create(0.5f)->reverse());
    frames(1, 0);
    EXPECT_EQ(node_->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(node_->getOpacity(), 0);
    run(eng::FadeOut::create(0.5f)->reverse());
    frames(30);
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionKinds, ReverseOfASpawnKeepsItsActionsEndingTogether)
{
    // Forward, the half-second scale runs in the first half; reversed it must run in the second.
    auto* spawn = eng::Spawn::create({eng::MoveBy::create(1, {100, 0}), eng::ScaleBy::create(0.5f, 2)});
    run(spawn->reverse());
    // At half time only the move has acted, x = 10 - 50 = -40, and the scale is still 2. Fifteen
    // frames later the scale is halfway from 2 to 1, at 1.5.
    frames(30);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2);
    EXPECT_NEAR(node_->getPositionX(), -40, 0.01f);
    frames(15);
    EXPECT_NEAR(node_->getScaleX(), 1.5f, 0.01f);
    frames(15);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), -90);
}

// MoveTo and RotateTo know only where they end, and undoing a scale by 0 would mean dividing by 0.
// A wrapper or sequence can answer null even when it holds a MoveBy that has a reverse: one TintTo
// is enough for the whole sequence.
TEST_F(ActionKinds, KindsWithoutAReverseSayNull)
{
    EXPECT_EQ(eng::MoveTo::create(1, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(eng::RotateTo::create(1, 45)->reverse(), nullptr);
    EXPECT_EQ(eng::ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(eng::Place::create({1, 1})->reverse(), nullptr);
    EXPECT_EQ(eng::EaseBackOut::create(eng::MoveBy::create(1, {1, 1}))->reverse(), nullptr);
    EXPECT_EQ(eng::Sequence::create({eng::MoveBy::create(1, {1, 1}), eng::TintTo::create(1, 0, 0, 0)})->reverse(),
              nullptr);
}

TEST_F(ActionKinds, CloneRunsLikeTheOriginalFromTheCloneTargetsOwnStart)
{
    // Retained by the test so that it outlives its first run. The turn of no duration must still
    // add its 15 degrees when the sequence reaches it.
    eng::RetainPtr<eng::Sequence> held(eng::Sequence::create(
        {eng::MoveBy::create(0.5f, {10, 0}), eng::ScaleTo::create(0.5f, 3), eng::RotateBy::create(0, 15)}));
    run(held.get());
    frames(60);
    EXPECT_EQ(position(*node_), (std::vector<float>{20, 20}));
    // The clone starts from (20, 20), not from the original's start, and so ends at x = 30. Both
    // turns add up: 30 + 15 + 15 = 60.
    run(held->clone());
    frames(60);
    EXPECT_EQ(position(*node_), (std::vector<float>{30, 20}));
    EXPECT_EQ(node_->getScaleX(), 3);
    EXPECT_EQ(node_->getRotation(), 60);
    // The held original can be run once more: it starts over from the current values.
    run(held.get());
    frames(60);
    EXPECT_EQ(position(*node_), (std::vector<float>{40, 20}));
}

// Reference values of the standard back-out and bounce-out curves.
struct CurvePoint {
    float progress;
    float backOut;
    float bounceOut;
};

// 1/2.75 and 2/2.75 are the joints between bounces, where the curve touches 1. At 0.5 the second
// bounce gives 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
const CurvePoint curvePoints[] = {
    {0, 0, 0},
    {0.25f, 0.8174f, 0.4727f},
    {1 / 2.75f, 0.9929f, 1},
    {0.5f, 1.0877f, 0.765625f},
    {2 / 2.75f, 1.0718f, 1},
    {0.9f, 1.0143f, 0.988125f},
    {1, 1, 1},
};

TEST_F(ActionKinds, EasingCurvesPassTheirKeyPoints)
{
    // ease() is called directly and the actions never run; the delay only gives each ease
    // something to wrap.
    eng::RetainPtr<eng::EaseBackOut> back(eng::EaseBackOut::create(eng::DelayTime::create(1)));
    eng::RetainPtr<eng::EaseBounceOut> bounce(eng::EaseBounceOut::create(eng::DelayTime::create(1)));
    for (const CurvePoint& point : curvePoints) {
        EXPECT_NEAR(back->ease(point.progress), point.backOut, 1e-4f) << point.progress;
        EXPECT_NEAR(bounce->ease(point.progress), point.bounceOut, 1e-4f) << point.progress;
    }
    // Exact at 1, or an eased move would stop slightly off its target.
    EXPECT_EQ(back->ease(1), 1);
    EXPECT_EQ(bounce->ease(1), 1);
    float highestBack = 0;
    // The back curve peaks near progress 0.58, between the table's points, so a fine scan is
    // needed to find its height of 1.1.
    for (int i = 0; i <= 1000; ++i) {
        const float progress = i / 1000.0f;
        highestBack = std::max(highestBack, back->ease(progress));
        EXPECT_GE(bounce->ease(progress), 0) << progress;
        EXPECT_LE(bounce->ease(progress), 1) << progress;
    }
    EXPECT_NEAR(highestBack, 1.1f, 0.001f);
}

TEST_F(ActionKinds, EasedMoveOvershootsAndLandsExactly)
{
    run(eng::EaseBackOut::create(eng::MoveBy::create(1, {100, 0})));
    float farthest = 0;
    // Advances one frame at a time, since the overshoot shows only partway. The peak is about 10 +
    // 100 * 1.1 = 120, and 118 leaves room for frames that fall beside it.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        farthest = std::max(farthest, node_->getPositionX());
    }
    EXPECT_GT(farthest, 118);
    EXPECT_EQ(node_->getPositionX(), 110);
    EXPECT_EQ(running(), 0u);

    run(eng::EaseBounceOut::create(eng::MoveTo::create(1, {0, 20})));
    frames(30);
    // With 0.765625 of the way from 110 to 0 covered, x is about 25.8.
    EXPECT_NEAR(node_->getPositionX(), 110 * (1 - 0.765625f), 0.5f);
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 0);
}

} // namespace
