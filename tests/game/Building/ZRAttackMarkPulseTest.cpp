/*
 * Plays ZRAttackMarkPulse next to the Sequence of Spawns it has to match, on two sibling nodes
 * driven by one action manager. After each update the test compares scale, opacity, parent,
 * callback count and number of running actions exactly, so a drift shows up at the frame where it
 * starts. The table of cases varies frame lengths against stage lengths, and a separate test
 * covers arguments that create() refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Building/ZRAttackMarkPulse.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/ColorNode.h"
#include "tests/support/ActionFramesFixture.h"

namespace {

const std::vector<ZRAttackMarkPulse::Stage> kStages = {{0.8f, 100}, {0.9f, 200}, {1.0f, 255}, {1.1f, 180}, {1.2f, 80}};

struct PulseCase {
    const char* name;
    std::vector<float> frames;  // repeated until both are done
    float stageSeconds;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PulseCase& pulse, std::ostream* out) { *out << pulse.name; }

const PulseCase kPulseCases[] = {
    {"FramesOf60th", {1.0f / 60}, 0.1f},
    {"FramesOf30th", {1.0f / 30}, 0.1f},
    {"FramesOnTheStageEnds", {0.1f}, 0.1f},
    {"FramesWithinTheToleranceOfTheStageEnds", {0.0999999f}, 0.1f},
    {"UnevenFrames", {0.013f, 0.151f, 0.0f, 0.2f, 0.0167f}, 0.1f},
    {"OneFrameForAll", {0.75f}, 0.1f},
    {"LongerStages", {1.0f / 60}, 0.37f},
};

// Takes the node off its parent when called, as the building does with its mark, and
// counts the calls.
class Remover : public eng::Object {
public:
    void remove(eng::Node* node)
    {
        ++calls;
        node->removeFromParentAndCleanup(true);
    }
    int calls = 0;
};

class ZRAttackMarkPulseTest : public ActionFramesFixture, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(ZRAttackMarkPulseTest, ScalesFadesAndCallsExactlyAsTheSequenceOfItsSpawns)
{
    const PulseCase& pulse = GetParam();
    eng::RetainPtr<eng::Node> parent(eng::Node::create());
    eng::RetainPtr<eng::ColorNode> bySequence(eng::ColorNode::create());
    eng::RetainPtr<eng::ColorNode> byPulse(eng::ColorNode::create());
    for (eng::ColorNode* node : {bySequence.get(), byPulse.get()}) {
        node->setScale(1.0f);
        // setScale writes both axes, so the Y scale has to come second. Starting X at 1.0 and Y at
        // 0.6 exposes a pulse that drives both axes from one start value.
        node->setScaleY(0.6f);
        node->setOpacity(255);
        parent->addChild(node);
    }
    eng::RetainPtr<Remover> sequenceRemover(new Remover());
    eng::RetainPtr<Remover> pulseRemover(new Remover());
    // The RetainPtr holds its own reference, so releasing the one from new leaves it the sole
    // owner.
    sequenceRemover->release();
    pulseRemover->release();
    std::vector<eng::FiniteTimeAction*> steps;
    for (const ZRAttackMarkPulse::Stage& stage : kStages) {
        steps.push_back(eng::Spawn::create({eng::ScaleTo::create(pulse.stageSeconds, stage.scale),
                                            eng::FadeTo::create(pulse.stageSeconds, stage.opacity)}));
    }
    steps.push_back(eng::CallFuncN::create(sequenceRemover.get(), eng::selector(&Remover::remove)));
    manager().addAction(eng::Sequence::create(steps), bySequence.get(), false);
    manager().addAction(
        ZRAttackMarkPulse::create(pulse.stageSeconds, kStages, pulseRemover.get(), eng::selector(&Remover::remove)),
        byPulse.get(), false);

    int frame = 0;
    // The cap of 1000 ends the loop if the pulse never finishes; the longest case, five stages of
    // 0.37 s at 60 frames a second, needs about 111.
    for (; frame < 1000 && manager().numberOfRunningActionsInTarget(byPulse.get()) > 0; ++frame) {
        manager().update(pulse.frames[static_cast<std::size_t>(frame) % pulse.frames.size()]);
        ASSERT_EQ(byPulse->getScaleX(), bySequence->getScaleX()) << "frame " << frame;
        ASSERT_EQ(byPulse->getScaleY(), bySequence->getScaleY()) << "frame " << frame;
        ASSERT_EQ(byPulse->getOpacity(), bySequence->getOpacity()) << "frame " << frame;
        ASSERT_EQ(pulseRemover->calls, sequenceRemover->calls) << "frame " << frame;
        ASSERT_EQ(byPulse->getParent(), bySequence->getParent()) << "frame " << frame;
        ASSERT_EQ(manager().numberOfRunningActionsInTarget(byPulse.get()),
                  manager().numberOfRunningActionsInTarget(bySequence.get()))
            << "frame " << frame;
    }
    // Two actions that both did nothing would agree in each frame, so the end state is also
    // checked against the last stage: opacity 80 and scale 1.2.
    EXPECT_EQ(pulseRemover->calls, 1);
    EXPECT_EQ(byPulse->getParent(), nullptr);
    EXPECT_EQ(byPulse->getOpacity(), 80);
    EXPECT_EQ(byPulse->getScaleX(), 1.2f);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pulses, ZRAttackMarkPulseTest, ::testing::ValuesIn(kPulseCases),
                         [](const ::testing::TestParamInfo<PulseCase>& info) { return std::string(info.param.name); });

TEST(ZRAttackMarkPulse, NeedsStagesAndACall)
{
    eng::RetainPtr<Remover> remover(new Remover());
    remover->release();
    EXPECT_EQ(ZRAttackMarkPulse::create(0.1f, {}, remover.get(), eng::selector(&Remover::remove)), nullptr);
    EXPECT_EQ(ZRAttackMarkPulse::create(0.1f, kStages, nullptr, eng::selector(&Remover::remove)), nullptr);
}

} // namespace
