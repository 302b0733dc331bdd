#include <gtest/gtest.h>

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

} // namespace
