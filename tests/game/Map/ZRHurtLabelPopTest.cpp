/*
 * Checks that ZRHurtLabelPop, one action that scales, hops and fades, gives exactly the floats of
 * a Spawn made of ScaleBy, JumpBy and FadeOut. Two nodes with the same start values run one action
 * each under the same manager and are compared after each update. Every case runs twice, once with
 * the actions added directly and once behind a delay in a Sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Map/ZRHurtLabelPop.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/ColorNode.h"
#include "tests/support/ActionFramesFixture.h"

namespace {

struct PopCase {
    const char* name;
    // At least one entry must be above zero. Zero-length frames are allowed among others, but a
    // list of nothing else would never finish the action.
    std::vector<float> frames;  // repeated until both are done
    eng::Point hop;
    // A value other than 1 shows that each axis is scaled from its own start: 0.7 must end near
    // 0.84 while the scale across ends at 1.2.
    float startScaleY;  // the start scale across is 1
    float startY;
    float startX = 230.5f;
};

// googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PopCase& pop, std::ostream* out) { *out << pop.name; }

// Fields left out take their defaults, so most cases start at x 230.5. HopAcrossZero runs from x
// -12.5 to 17.5 and from y 417.25 to -182.75. The 0.75 frame is longer than the whole half second
// of the action.
const PopCase kPopCases[] = {
    {"FramesOf60th", {1.0f / 60}, {-37.5f, 0}, 1.0f, 417.25f},
    {"FramesOf30th", {1.0f / 30}, {61.25f, 0}, 1.0f, 417.25f},
    {"UnevenFrames", {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}, {12.0f, 0}, 1.0f, 417.25f},
    {"OneFrameForAll", {0.75f}, {-80.0f, 0}, 1.0f, 417.25f},
    {"UnevenStartScales", {1.0f / 60}, {25.0f, 0}, 0.7f, 417.25f},
    // A hop that ends higher or lower moves its ground too.
    {"RisingHop", {1.0f / 60}, {20.0f, 33.3f}, 1.0f, 417.25f},
    {"FallingHop", {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}, {-10.0f, -50.0f}, 1.0f, 417.25f},
    {"LevelHopAtHeightZero", {1.0f / 60}, {15.0f, 0}, 1.0f, 0.0f},
    // Ends on both sides of zero, or at it, and a shrinking scale take std::lerp's other ways.
    {"HopAcrossZero", {1.0f / 60}, {30.0f, -600.0f}, 1.0f, 417.25f, -12.5f},
    {"HopFromZero", {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f}, {-40.0f, 20.0f}, 1.0f, 0.0f, 0.0f},
    {"MirroredStartScale", {1.0f / 60}, {25.0f, 0}, -1.0f, 417.25f},
    {"ZeroStartScale", {1.0f / 60}, {25.0f, 0}, 0.0f, 417.25f},
};

class ZRHurtLabelPopTest : public ActionFramesFixture, public ::testing::WithParamInterface<PopCase> {
protected:
    static constexpr float kHeight = 45.0f;

    // Runs the pop and the spawn, each made into an action by `run`, on two like nodes, and
    // compares them frame by frame.
    static void expectSameFrames(const PopCase& pop, eng::FiniteTimeAction* (*run)(eng::FiniteTimeAction*))
    {
        eng::RetainPtr<eng::ColorNode> bySpawn(eng::ColorNode::create());
        eng::RetainPtr<eng::ColorNode> byPop(eng::ColorNode::create());
        // Both nodes get the same start values before any action is added, because the actions
        // work relative to the state they start from.
        for (eng::ColorNode* node : {bySpawn.get(), byPop.get()}) {
            node->setPosition(eng::Point(pop.startX, pop.startY));
            node->setScale(1.0f);
            node->setScaleY(pop.startScaleY);
            node->setOpacity(255);
        }
        manager().addAction(run(eng::Spawn::create({eng::ScaleBy::create(0.5f, 1.2f),
                                                    eng::JumpBy::create(0.5f, pop.hop, kHeight, 1),
                                                    eng::FadeOut::create(0.5f)})),
                            bySpawn.get(), false);
        manager().addAction(run(ZRHurtLabelPop::create(0.5f, 1.2f, pop.hop, kHeight)), byPop.get(), false);

        int frame = 0;
        // The limit of 1000 frames keeps a pop that never ends from hanging the test; the count
        // checked after the loop then fails.
        for (; frame < 1000 && manager().numberOfRunningActionsInTarget(byPop.get()) > 0; ++frame) {
            // One update advances both nodes, so they receive the same time step. The comparisons
            // are exact on purpose: a last-bit difference counts as a failure.
            manager().update(pop.frames[static_cast<std::size_t>(frame) % pop.frames.size()]);
            ASSERT_EQ(byPop->getScaleX(), bySpawn->getScaleX()) << "frame " << frame;
            ASSERT_EQ(byPop->getScaleY(), bySpawn->getScaleY()) << "frame " << frame;
            ASSERT_EQ(byPop->getPosition().x, bySpawn->getPosition().x) << "frame " << frame;
            ASSERT_EQ(byPop->getPosition().y, bySpawn->getPosition().y) << "frame " << frame;
            ASSERT_EQ(byPop->getOpacity(), bySpawn->getOpacity()) << "frame " << frame;
            // Both actions must also finish in the same frame, not merely pass through the same
            // values.
            ASSERT_EQ(manager().numberOfRunningActionsInTarget(byPop.get()),
                      manager().numberOfRunningActionsInTarget(bySpawn.get()))
                << "frame " << frame;
        }
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(byPop.get()), 0u);
        // Guards against an empty success: two nodes that never changed would be equal in every
        // frame as well.
        EXPECT_EQ(byPop->getOpacity(), 0);
        EXPECT_FLOAT_EQ(byPop->getScaleX(), 1.2f);
    }
};

TEST_P(ZRHurtLabelPopTest, ScalesHopsAndFadesExactlyAsTheSpawnOfItsThreeParts)
{
    expectSameFrames(GetParam(), [](eng::FiniteTimeAction* action) { return action; });
}

// A container drives the pop through update() rather than step().
TEST_P(ZRHurtLabelPopTest, AfterAWaitInASequenceStillPopsAsTheSpawn)
{
    // The lambda has to convert to the plain function pointer `run`, so it captures nothing and
    // names its return type, which must match exactly.
    expectSameFrames(GetParam(), [](eng::FiniteTimeAction* action) -> eng::FiniteTimeAction* {
        return eng::Sequence::create({eng::DelayTime::create(0.1f), action});
    });
}

// Uses the case name as the test's suffix, so names must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Pops, ZRHurtLabelPopTest, ::testing::ValuesIn(kPopCases),
                         [](const ::testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

} // namespace
