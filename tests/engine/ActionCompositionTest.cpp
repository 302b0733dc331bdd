/*
 * Runs composed actions on one node with hand-fed frame times and checks that the result depends
 * on elapsed time, not on how it is cut into frames. A case starts an action with run, advances
 * the Director's shared ActionManager with frames or step, then reads the node and the log that
 * mark's calls write. As the manager outlives a case, TearDown empties it. Cases that loop over
 * patterns or counts call SetUp and TearDown themselves for each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using eng::Point;

constexpr float Frame = 1.0f / 60;

// Frame patterns that must all give the same result: small frames, uneven frames, one frame
// per quarter second and a single frame that spans everything.
struct Stepping {
    const char* name;
    std::vector<float> steps;
};

std::vector<float> repeated(float dt, int count) { return std::vector<float>(count, dt); }

// Each pattern lasts about 4 s or more, well past the 1.0 s and 1.2 s actions that are run with
// them.
const Stepping steppings[] = {
    {"frames of 1/60", repeated(Frame, 240)},
    {"uneven frames", {0.07f, 0.5f, 0.013f, 0.9f, 0.3f, 1.7f, 0.6f}},
    {"quarter seconds", repeated(0.25f, 16)},
    {"one big frame", {10}},
};

class ActionComposition : public ::testing::Test {
protected:
    void SetUp() override { node_.reset(eng::Node::create()); }
    // The manager lets go of its actions first, then the fixture of the node; the pool is drained
    // last, when neither needs what it holds.
    void TearDown() override
    {
        manager().removeAllActions();
        node_.reset();
        eng::AutoreleasePool::current().drain();
    }

    static eng::ActionManager& manager() { return eng::Director::getInstance()->getActionManager(); }
    void run(eng::Action* action) { manager().addAction(action, node_.get(), false); }
    static void frames(int count, float dt = Frame)
    {
        for (int i = 0; i < count; ++i)
            manager().update(dt);
    }
    static void step(const std::vector<float>& steps)
    {
        for (float dt : steps)
            manager().update(dt);
    }
    unsigned running() const { return manager().numberOfRunningActionsInTarget(node_.get()); }

    // A call that writes its name and where the node stands when it fires.
    eng::CallFunc* mark(const std::string& name)
    {
        // int() cuts the fraction, so a move that ended at 99.99 would be logged as 99: the
        // expected strings also demand that steps end on their exact target.
        return eng::CallFunc::create([this, name] {
            const Point at = node_->getPosition();
            log_.push_back(name + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        });
    }

    eng::RetainPtr<eng::Node> node_;
    std::vector<std::string> log_;
};

TEST_F(ActionComposition, SequenceRunsEveryStepToItsEndInOrderWhateverTheFrames)
{
    for (const Stepping& stepping : steppings) {
        SetUp();
        // SetUp replaces the node but not the log, so each round has to clear it.
        log_.clear();
        run(eng::Sequence::create({mark("begin"), eng::MoveTo::create(0.5f, {100, 0}), mark("moved"),
                                   eng::DelayTime::create(0.2f), eng::MoveBy::create(0.3f, {0, 50}),
                                   mark("up"), eng::Place::create({7, 7}), mark("placed")}));
        step(stepping.steps);
        EXPECT_EQ(log_, (std::vector<std::string>{"begin@0,0", "moved@100,0", "up@100,50", "placed@7,7"}))
            << stepping.name;
        EXPECT_EQ(running(), 0u) << stepping.name;
        TearDown();
    }
}

TEST_F(ActionComposition, SequenceStepStartsFromWhereThePreviousOneLeftTheNode)
{
    run(eng::Sequence::create({eng::MoveBy::create(0.5f, {60, 0}), eng::MoveTo::create(0.5f, {0, 60})}));
    // 45 frames are 0.75 s, 0.25 s into the second step. Had MoveTo taken its start when the
    // sequence began, at (0, 0), x would read 0 here instead of 30.
    frames(45);
    // Halfway through the second step: from (60, 0) towards (0, 60).
    EXPECT_NEAR(node_->getPositionX(), 30, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 30, 0.01f);
    frames(15);
    EXPECT_EQ(node_->getPosition(), Point(0, 60));
}

TEST_F(ActionComposition, SixteenStepsRunInOrderAndEndOnTime)
{
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < 8; ++i) {
        steps.push_back(eng::MoveBy::create(0.1f, {1, 0}));
        steps.push_back(mark(std::to_string(i)));
    }
    auto* sequence = eng::Sequence::create(steps);
    ASSERT_NE(sequence, nullptr);
    // The marks take no time, so only the eight moves of 0.1 s count.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.8f);
    run(sequence);
    // 0.8 s is 48 frames. After 47, about 0.783 s, seven moves and their marks are over and the
    // eighth is still under way.
    frames(47);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(log_.size(), 7u);
    frames(1);
    EXPECT_EQ(running(), 0u);
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(std::to_string(i) + "@" + std::to_string(i + 1) + ",0");
    // Mark i follows move i, so it finds the node at x = i + 1; the first entry is "0@1,0".
    EXPECT_EQ(log_, expected);
}

TEST_F(ActionComposition, RepeatEndsEveryPassWhateverTheFrames)
{
    for (const Stepping& stepping : steppings) {
        SetUp();
        log_.clear();
        // Each pass moves right and marks, three passes: the inner end comes exactly three times.
        run(eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(0.4f, {10, 0}), mark("pass")}), 3));
        // The uneven pattern's 0.9 s frame runs from 0.583 s to 1.483 s, so it has to finish the
        // passes due at 0.8 s and 1.2 s, in order, within one update.
        step(stepping.steps);
        EXPECT_EQ(log_, (std::vector<std::string>{"pass@10,0", "pass@20,0", "pass@30,0"})) << stepping.name;
        EXPECT_EQ(node_->getPosition(), Point(30, 0)) << stepping.name;
        EXPECT_EQ(running(), 0u) << stepping.name;
        TearDown();
    }
}

TEST_F(ActionComposition, RepeatCounts)
{
    const unsigned counts[] = {0, 1, 2, 7};
    for (unsigned count : counts) {
        SetUp();
        log_.clear();
        run(eng::Repeat::create(mark("call"), count));
        // Seven calls in two frames mean that a counted repeat of an instant fits several passes
        // into one frame.
        frames(2);
        EXPECT_EQ(log_.size(), count) << count;
        EXPECT_EQ(running(), 0u) << count;
        TearDown();
    }
}

TEST_F(ActionComposition, RepeatForeverNeverEndsAndCatchesUpOnBigFrames)
{
    auto* forever =
        eng::RepeatForever::create(eng::Sequence::create({eng::MoveBy::create(0.5f, {10, 0}), mark("lap")}));
    run(forever);
    // One frame of 2 s holds four laps of 0.5 s, and each must leave its own mark at its own
    // position.
    frames(1, 2.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"lap@10,0", "lap@20,0", "lap@30,0", "lap@40,0"}));
    // A quarter second is half a lap: 40 + 5.
    frames(15);
    EXPECT_NEAR(node_->getPositionX(), 45, 0.01f);
    // Ten more seconds add 20 laps to the 4. The count is read in the middle of a lap, so small
    // rounding in the summed frames cannot change it.
    frames(600);
    EXPECT_EQ(log_.size(), 24u);
    EXPECT_EQ(running(), 1u);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionComposition, RepeatForeverOfAnInstantRunsOncePerFrame)
{
    run(eng::RepeatForever::create(mark("tick")));
    // An instant has no length to divide the 3 s by, so the count follows the frames and not the
    // time.
    frames(5, 3.0f);
    EXPECT_EQ(log_.size(), 5u);
}

TEST_F(ActionComposition, SpawnRunsTogetherAndPadsTheShorterOnes)
{
    run(eng::Spawn::create({eng::MoveBy::create(1, {100, 0}), eng::ScaleTo::create(0.5f, 3), mark("call"),
                            eng::Sequence::create({eng::DelayTime::create(0.25f), mark("late")})}));
    // A frame of zero length fires the plain call, while the one behind the delay has to wait.
    frames(1, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"call@0,0"}));
    // At 0.25 s the move is a quarter done and the scale, going from 1 to 3 in 0.5 s, is halfway.
    frames(15);
    EXPECT_NEAR(node_->getPositionX(), 25, 0.01f);
    EXPECT_NEAR(node_->getScaleX(), 2, 0.001f);
    frames(15);
    EXPECT_EQ(node_->getScaleX(), 3);
    // The scale ended at 0.5 s and must hold at 3 while the spawn lives on for its 1 s move: still
    // running after 59 frames, gone after 60.
    frames(29);
    EXPECT_EQ(running(), 1u);
    frames(1);
    EXPECT_EQ(node_->getPositionX(), 100);
    EXPECT_EQ(node_->getScaleX(), 3);
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionComposition, NestedContainersInOneBigFrame)
{
    // A spawn inside a repeat inside a sequence: every piece must still end once per pass.
    run(eng::Sequence::create(
        {eng::Repeat::create(eng::Spawn::create({mark("spawned"), eng::RotateBy::create(0.3f, 90),
                                                 eng::MoveBy::create(0.1f, {5, 0})}),
                             4),
         mark("done")}));
    // Four passes of 0.3 s, the length of the rotation, fit easily into 60 s. They add up to 4 *
    // 90 degrees and 4 * 5 in x, and each "spawned" fires before its own pass has moved the node,
    // hence 0, 5, 10 and 15.
    frames(1, 60);
    EXPECT_EQ(node_->getRotation(), 360);
    EXPECT_EQ(node_->getPositionX(), 20);
    EXPECT_EQ(log_, (std::vector<std::string>{"spawned@0,0", "spawned@5,0", "spawned@10,0", "spawned@15,0",
                                              "done@20,0"}));
}

TEST_F(ActionComposition, ContainersRefuseMissingParts)
{
    // An empty list, a null beside a good action and a null inner action all give null instead of
    // a container with a gap.
    EXPECT_EQ(eng::Sequence::create({}), nullptr);
    EXPECT_EQ(eng::Sequence::create({eng::MoveBy::create(1, {1, 1}), nullptr}), nullptr);
    EXPECT_EQ(eng::Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(eng::Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(eng::RepeatForever::create(nullptr), nullptr);
}

} // namespace
