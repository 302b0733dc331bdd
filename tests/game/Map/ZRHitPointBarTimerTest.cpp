#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Map/ZRHitPointBarTimer.h"
#include "Map/ZRMapObject.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RetainPtr.h"
#include "tests/support/ActionFramesFixture.h"

namespace {

constexpr int kBarTag = ZR_MAP_BUILDING_UI_TAG_UNIT_HP;

struct WaitCase {
    const char* name;
    float seconds;
    std::vector<float> frames;  // repeated until both are done
};

void PrintTo(const WaitCase& wait, std::ostream* out) { *out << wait.name; }

const WaitCase kWaitCases[] = {
    {"FramesOf60th", 3.0f, {1.0f / 60}},
    {"FramesEndingWithinTheTolerance", 0.3f, {0.1f}},
    {"UnevenFrames", 0.5f, {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}},
    {"OneFrameForAll", 3.0f, {4.0f}},
    {"NoWait", 0.0f, {1.0f / 60}},
    {"WaitBarelyLongerThanTheTolerance", 3e-6f, {1e-6f}},
    {"LongWaitInSmallFrames", 2.5f, {0.0137f, 0.0001f}},
    // The second frame leaves the wait running by its time, but its progress rounds up to a
    // time within the tolerance of the end: the bar goes a frame before the wait is done.
    {"ProgressRoundingUpToTheEnd", 1.5f, {1.0f, 0.5f - 17 * 0x1p-24f}},
};

class ZRHitPointBarTimerTest : public ActionFramesFixture, public ::testing::WithParamInterface<WaitCase> {
protected:
    // A map object whose top node shows a bar.
    static eng::RetainPtr<ZRMapObject> objectWithBar()
    {
        eng::RetainPtr<ZRMapObject> object(new ZRMapObject());
        object->release();
        object->setTopNode(eng::Node::create());
        object->getTopNode()->addChild(eng::Node::create(), 0, kBarTag);
        return object;
    }

    // Runs the timer and the sequence it stands for, each made into an action by `run`, on two
    // objects with a bar, and compares them frame by frame.
    static void expectSameFrames(const WaitCase& wait, eng::FiniteTimeAction* (*run)(eng::FiniteTimeAction*))
    {
        const eng::RetainPtr<ZRMapObject> bySequence = objectWithBar();
        const eng::RetainPtr<ZRMapObject> byTimer = objectWithBar();
        ZRMapObject* hiddenBySequence = bySequence.get();
        manager().addAction(run(eng::Sequence::create({eng::DelayTime::create(wait.seconds), eng::CallFunc::create([hiddenBySequence] {
                                                           hiddenBySequence->hideProgressBar(kBarTag);
                                                       })})),
                            bySequence->getTopNode(), false);
        manager().addAction(run(ZRHitPointBarTimer::create(wait.seconds, byTimer.get(), kBarTag)), byTimer->getTopNode(), false);

        for (int frame = 0; frame < 1000 && manager().numberOfRunningActionsInTarget(bySequence->getTopNode()) > 0; ++frame) {
            manager().update(wait.frames[static_cast<std::size_t>(frame) % wait.frames.size()]);
            ASSERT_EQ(byTimer->hasProgressBar(kBarTag), bySequence->hasProgressBar(kBarTag)) << "frame " << frame;
            ASSERT_EQ(manager().numberOfRunningActionsInTarget(byTimer->getTopNode()),
                      manager().numberOfRunningActionsInTarget(bySequence->getTopNode()))
                << "frame " << frame;
        }
        EXPECT_FALSE(byTimer->hasProgressBar(kBarTag));
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(byTimer->getTopNode()), 0u);
    }
};

TEST_P(ZRHitPointBarTimerTest, HidesTheBarExactlyWhenTheSequenceOfAWaitAndACallWould)
{
    expectSameFrames(GetParam(), [](eng::FiniteTimeAction* action) { return action; });
}

// A container drives the timer through update() rather than step().
TEST_P(ZRHitPointBarTimerTest, AfterAnotherWaitInASequenceStillHidesTheBarAsTheSequence)
{
    expectSameFrames(GetParam(), [](eng::FiniteTimeAction* action) -> eng::FiniteTimeAction* {
        return eng::Sequence::create({eng::DelayTime::create(0.0004f), action});
    });
}

INSTANTIATE_TEST_SUITE_P(Waits, ZRHitPointBarTimerTest, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// Where a hit comes from: between two frames, or from an action stepping in a frame on a node
// the manager steps before or after the bar's top node (until a hit between frames moves the
// top node to the end).
enum class HitFrom { BetweenFrames, ActionBefore, ActionAfter };

struct Hit {
    int frame;
    HitFrom from;
    float seconds;
};

struct HitCase {
    const char* name;
    float frameSeconds;
    std::vector<Hit> hits;
};

void PrintTo(const HitCase& hits, std::ostream* out) { *out << hits.name; }

// At 1/60 s a frame, a wait of 1 s ends on frame 60 after the hit.
const HitCase kHitCases[] = {
    {"AgainMidWaitBetweenFrames", 1.0f / 60, {{0, HitFrom::BetweenFrames, 1.0f}, {30, HitFrom::BetweenFrames, 1.0f}}},
    {"AgainFromActionsBeforeAndAfter",
     1.0f / 60,
     {{0, HitFrom::ActionBefore, 1.0f}, {20, HitFrom::ActionAfter, 1.0f}, {45, HitFrom::ActionBefore, 1.0f}}},
    {"AgainOnTheFrameTheWaitEnds",
     1.0f / 60,
     {{0, HitFrom::BetweenFrames, 1.0f}, {60, HitFrom::ActionBefore, 1.0f}, {120, HitFrom::ActionAfter, 1.0f},
      {180, HitFrom::BetweenFrames, 1.0f}}},
    {"AgainTheFrameAfterTheBarWent",
     1.0f / 60,
     {{0, HitFrom::ActionAfter, 1.0f}, {61, HitFrom::ActionAfter, 1.0f}, {122, HitFrom::ActionBefore, 1.0f}}},
    {"SeveralInOneFrame",
     1.0f / 60,
     {{10, HitFrom::BetweenFrames, 1.0f}, {10, HitFrom::ActionBefore, 1.0f}, {10, HitFrom::ActionAfter, 1.0f},
      {30, HitFrom::ActionAfter, 1.0f}, {30, HitFrom::ActionBefore, 1.0f}}},
    {"AnotherWaitLength",
     1.0f / 60,
     {{0, HitFrom::BetweenFrames, 1.0f}, {20, HitFrom::ActionAfter, 0.5f}, {30, HitFrom::ActionBefore, 2.0f},
      {40, HitFrom::BetweenFrames, -1.0f}}},
    {"FramesEndingWithinTheTolerance", 0.1f, {{0, HitFrom::ActionBefore, 0.3f}, {2, HitFrom::ActionAfter, 0.3f}}},
    // A hit between frames sends the top node behind the node after it; a hit from that node on
    // the frame the wait ends then comes before the bar's timer.
    {"FromActionAfterOnTheFrameTheWaitEndsAfterAHitBetween",
     1.0f / 60,
     {{0, HitFrom::ActionBefore, 1.0f}, {10, HitFrom::BetweenFrames, 1.0f}, {69, HitFrom::ActionAfter, 1.0f}}},
    {"FromActionAfterAFrameLaterAfterAHitBetween",
     1.0f / 60,
     {{0, HitFrom::ActionBefore, 1.0f}, {10, HitFrom::BetweenFrames, 1.0f}, {70, HitFrom::ActionAfter, 1.0f}}},
};

// A hit's timer as the bar's wait is meant: the running timer stopped, a new one run.
void hitByStopAndCreate(ZRMapObject& object, float seconds)
{
    eng::Node* top = object.getTopNode();
    top->stopActionByTag(kBarTag);
    eng::Action* timer = ZRHitPointBarTimer::create(seconds, &object, kBarTag);
    timer->setTag(kBarTag);
    top->runAction(timer);
}

// Calls back on each step of the frame and never ends.
class StepHook final : public eng::Action {
public:
    static StepHook* create(std::function<void()> onStep)
    {
        auto* hook = new StepHook(std::move(onStep));
        hook->autorelease();
        return hook;
    }
    bool step(float) override
    {
        onStep_();
        return false;
    }
    StepHook* clone() const override { return create(onStep_); }

private:
    explicit StepHook(std::function<void()> onStep) : onStep_(std::move(onStep)) {}
    std::function<void()> onStep_;
};

using HitMaker = void (*)(ZRMapObject&, float);

void hitByShowHitPointBarFor(ZRMapObject& object, float seconds)
{
    object.showHitPointBarFor(kBarTag, kBarTag, seconds);
}

// A bar's object with the hits of a case, made by `hit`, from between frames and from actions
// on nodes of its own. The nodes are on stage, so their actions run unpaused. The bar is a
// plain node: its look is not under test.
class HitWorld {
public:
    HitWorld(const HitCase& hits, const int& frame, HitMaker hit)
        : hits_(hits), frame_(frame), hit_(hit), object_(new ZRMapObject()), before_(eng::Node::create()),
          after_(eng::Node::create())
    {
        object_->release();
        object_->setTopNode(eng::Node::create());
        object_->getTopNode()->onEnter();
        before_->onEnter();
        before_->runAction(StepHook::create([this] { hitFrom(HitFrom::ActionBefore); }));
        // The top node takes its place between the two with an action that ends on the first
        // frame; a hit on that frame keeps it there.
        object_->getTopNode()->runAction(eng::DelayTime::create(0.0f));
        after_->onEnter();
        after_->runAction(StepHook::create([this] { hitFrom(HitFrom::ActionAfter); }));
    }
    HitWorld(const HitWorld&) = delete;
    HitWorld& operator=(const HitWorld&) = delete;

    void hitFrom(HitFrom from)
    {
        for (const Hit& each : hits_.hits) {
            if (each.frame != frame_ || each.from != from)
                continue;
            if (!object_->hasProgressBar(kBarTag)) {
                object_->getTopNode()->addChild(eng::Node::create(), 0, kBarTag);
                ++barsMade_;
            }
            hit_(*object_, each.seconds);
        }
    }

    bool shown() const { return object_->hasProgressBar(kBarTag); }
    // A bar hidden before a hit of the same frame is made anew; one hidden after is not.
    int barsMade() const { return barsMade_; }

private:
    const HitCase& hits_;
    const int& frame_;
    const HitMaker hit_;
    const eng::RetainPtr<ZRMapObject> object_;
    const eng::RetainPtr<eng::Node> before_;
    const eng::RetainPtr<eng::Node> after_;
    int barsMade_ = 0;
};

class ZRHitPointBarRestartTest : public ActionFramesFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ZRHitPointBarRestartTest, HidesTheBarOnTheFramesAStoppedAndNewTimerWould)
{
    const HitCase& hits = GetParam();
    int frame = 0;
    HitWorld byNewTimers(hits, frame, hitByStopAndCreate);
    HitWorld byRestarts(hits, frame, hitByShowHitPointBarFor);
    bool everShown = false;
    for (; frame < 300; ++frame) {
        byNewTimers.hitFrom(HitFrom::BetweenFrames);
        byRestarts.hitFrom(HitFrom::BetweenFrames);
        manager().update(hits.frameSeconds);
        everShown = everShown || byNewTimers.shown();
        ASSERT_EQ(byRestarts.shown(), byNewTimers.shown()) << "frame " << frame;
        ASSERT_EQ(byRestarts.barsMade(), byNewTimers.barsMade()) << "frame " << frame;
    }
    EXPECT_TRUE(everShown);
    EXPECT_FALSE(byRestarts.shown());
}

INSTANTIATE_TEST_SUITE_P(Hits, ZRHitPointBarRestartTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

} // namespace
