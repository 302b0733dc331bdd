/*
 * Checks that a ZRBulletStep, built from an action and a call, behaves like the engine's sequence
 * of that action and a CallFunc. Two sprites start alike, one running the sequence and the other
 * the step, and one action manager updates both with the same frame times. After an update their
 * position, shown frame, number of calls and number of running actions have to agree. The sequence
 * is thus the yardstick, and the table supplies the situations and the final number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Weapon/Bullet/ZRBulletStep.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/ActionFramesFixture.h"

namespace {

// Counts the calls; a call may stop every action of the node the stage runs on.
class Landing : public eng::Object {
public:
    void land()
    {
        ++calls;
        // Stops the node's actions from inside the call, while the action that makes the call is
        // still being stepped.
        if (stopsOnCall)
            stopsOnCall->stopAllActions();
    }

    int calls = 0;
    eng::Node* stopsOnCall = nullptr;
};

enum class StageKind { Move, Hop, Animation, Nothing };

struct StageCase {
    const char* name;
    StageKind kind;
    // For an animation this is the delay of one picture, so 0.1 with three pictures runs 0.3
    // seconds.
    float seconds;
    std::vector<float> frames;  // repeated until both are done
    int stopAfterFrames;        // -1: runs to its end
    bool callStopsActions;
    int calls;  // at the end
};

void PrintTo(const StageCase& stage, std::ostream* out) { *out << stage.name; }

// The uneven frames add up to about 0.28 seconds a round, so the 0.5 second hop needs a second
// round, and one of them has no length at all. The frame of 0.75 overruns a 0.3 second hop in a
// single update. Stopping at frame 7 comes after about 0.12 of the animation's 0.3 seconds, so no
// call is expected.
const StageCase kStageCases[] = {
    {"Flight", StageKind::Move, 0.4f, {1.0f / 60}, -1, false, 1},
    {"HopOverUnevenFrames", StageKind::Hop, 0.5f, {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}, -1, false, 1},
    {"HitAnimation", StageKind::Animation, 0.1f, {1.0f / 60}, -1, false, 1},
    {"NoFlight", StageKind::Nothing, 0.0f, {1.0f / 60}, -1, false, 1},
    {"FlightEndingWithinTheTolerance", StageKind::Move, 0.3f, {0.1f}, -1, false, 1},
    {"OneFrameForAll", StageKind::Hop, 0.3f, {0.75f}, -1, false, 1},
    {"AnimationStoppedBeforeItsEnd", StageKind::Animation, 0.1f, {1.0f / 60}, 7, false, 0},
    {"TheCallStopsTheNodesActions", StageKind::Animation, 0.1f, {1.0f / 60}, -1, true, 1},
};

class ZRBulletStepTest : public ActionFramesFixture, public ::testing::WithParamInterface<StageCase> {
protected:
    // A fresh action of the case for each of the two ways; they share the animation.
    static eng::FiniteTimeAction* actionOf(const StageCase& stage, eng::Animation* animation)
    {
        switch (stage.kind) {
        case StageKind::Move: return eng::MoveTo::create(stage.seconds, eng::Point(300.5f, 120.25f));
        case StageKind::Hop: return eng::JumpTo::create(stage.seconds, eng::Point(-40.0f, 60.0f), 32.0f, 1);
        case StageKind::Animation: return eng::Animate::create(animation);
        case StageKind::Nothing: return nullptr;
        }
        return nullptr;
    }
};

TEST_P(ZRBulletStepTest, StepsAndCallsExactlyAsTheSequenceOfTheActionAndACall)
{
    const StageCase& stage = GetParam();
    eng::Animation* animation = eng::Animation::create();
    for (const char* name : {"hit_1", "hit_2", "hit_3"})
        animation->addSpriteFrame(blankFrame(name), 1);
    animation->setDelayPerUnit(stage.seconds);
    // At its end the animation has to bring back the flying frame, and both sprites must do so in
    // the same update.
    animation->setRestoreOriginalFrame(true);
    eng::SpriteFrame* flying = blankFrame("flying");

    eng::RetainPtr<Landing> bySequence(new Landing());
    eng::RetainPtr<Landing> byStage(new Landing());
    // A new object starts with one reference and the pointer adds its own; giving up the first
    // leaves the pointer as the owner.
    bySequence->release();
    byStage->release();
    eng::RetainPtr<eng::Sprite> sequenceBody(eng::Sprite::create());
    eng::RetainPtr<eng::Sprite> stageBody(eng::Sprite::create());
    for (eng::Sprite* body : {sequenceBody.get(), stageBody.get()}) {
        body->setDisplayFrame(flying);
        body->setPosition(eng::Point(12.5f, 230.75f));
    }
    if (stage.callStopsActions) {
        bySequence->stopsOnCall = sequenceBody.get();
        byStage->stopsOnCall = stageBody.get();
    }

    eng::FiniteTimeAction* first = actionOf(stage, animation);
    // The sequence needs a first action, so a missing one becomes a delay of no length, while the
    // step below is given the null itself.
    manager().addAction(eng::Sequence::create({first ? first : eng::DelayTime::create(0.0f),
                                               eng::CallFunc::create(bySequence.get(), eng::selector(&Landing::land))}),
                        sequenceBody.get(), false);
    manager().addAction(ZRBulletStep::create(actionOf(stage, animation), byStage.get(), eng::selector(&Landing::land)),
                        stageBody.get(), false);

    // Runs until the sequence is done; the comparison of running actions inside the loop makes
    // sure the step ends in the same update. The limit of 1000 ends a run that would go on
    // forever.
    for (int frame = 0; frame < 1000 && manager().numberOfRunningActionsInTarget(sequenceBody.get()) > 0; ++frame) {
        if (frame == stage.stopAfterFrames) {
            manager().removeAllActionsFromTarget(sequenceBody.get());
            manager().removeAllActionsFromTarget(stageBody.get());
            break;
        }
        manager().update(stage.frames[static_cast<std::size_t>(frame) % stage.frames.size()]);
        // Exact equality is asked for, so the step has to arrive at the same floats as the
        // sequence.
        ASSERT_EQ(stageBody->getPosition().x, sequenceBody->getPosition().x) << "frame " << frame;
        ASSERT_EQ(stageBody->getPosition().y, sequenceBody->getPosition().y) << "frame " << frame;
        ASSERT_EQ(stageBody->displayFrame(), sequenceBody->displayFrame()) << "frame " << frame;
        ASSERT_EQ(byStage->calls, bySequence->calls) << "frame " << frame;
        ASSERT_EQ(manager().numberOfRunningActionsInTarget(stageBody.get()),
                  manager().numberOfRunningActionsInTarget(sequenceBody.get()))
            << "frame " << frame;
    }
    // A stop leaves the loop before its comparisons, so the frame shown after the removal is
    // compared here.
    EXPECT_EQ(stageBody->displayFrame(), sequenceBody->displayFrame());
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(stageBody.get()), 0u);
    EXPECT_EQ(byStage->calls, stage.calls);
}

INSTANTIATE_TEST_SUITE_P(Stages, ZRBulletStepTest, ::testing::ValuesIn(kStageCases),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

} // namespace
