/*
 * Plays the same walk twice, as one PathMove and as a Sequence of moves, jumps and calls, on two
 * nodes stepped by one action manager with the same frame times. After every frame the positions
 * must be equal to the last bit, not merely near, and at the end both call logs must match. A
 * change to how PathMove computes positions or carries leftover time into the next leg shows up
 * here as soon as it rounds differently from the sequence. Each parameter case pairs a list of
 * legs with a pattern of frame times.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/PathMove.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

using eng::PathMove;
using eng::Point;

// Notes every call with where its node stood, so that two runs can be compared call by call.
class CallLog : public eng::Object {
public:
    // The log comes back autoreleased, so a caller that needs it beyond the next drain has to
    // retain it.
    static CallLog* create(eng::Node* node)
    {
        auto* log = new CallLog(node);
        log->autorelease();
        return log;
    }
    void legStarted(const Point& legEnd) { note("leg to", legEnd); }
    void pathEnded() { note("end at", node_->getPosition()); }
    // Stops the node's actions as soon as it is told of a leg.
    void legStartedAndStop(const Point& legEnd)
    {
        legStarted(legEnd);
        // Runs from inside the walk's own step, so the action is stopped while it is still making
        // this call. The log entry is written first and therefore survives the stop.
        node_->stopAllActions();
    }

    std::vector<std::string> calls;

private:
    explicit CallLog(eng::Node* node) : node_(node) {}
    void note(const char* what, const Point& point)
    {
        const Point at = node_->getPosition();
        // Holds the point passed and the node's position at that moment, so a call made on the
        // right leg but before or after the move differs too. to_string keeps six decimals, which
        // makes this comparison coarser than the one made per frame.
        calls.push_back(std::string(what) + " " + std::to_string(point.x) + "," + std::to_string(point.y) + " from " +
                        std::to_string(at.x) + "," + std::to_string(at.y));
    }

    // Not retained: the node must live as long as calls can still arrive.
    eng::Node* node_;
};

struct PathCase {
    const char* name;
    std::vector<PathMove::Leg> legs;
    // The frame number modulo the size picks the entry, so the list must not be empty.
    std::vector<float> frames;  // repeated until both runs are done
    bool legCallStops = false;
};

// GoogleTest finds this overload by argument type and prints the name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const PathCase& path, std::ostream* out) { *out << path.name; }

const std::vector<PathMove::Leg> kStraight = {{{40, 10}, 0.3f}, {{80, 40}, 0.3f}, {{80, 90.5f}, 0.45f}, {{12.25f, 90}, 0.3f}};
// The hop sits between two plain legs, so the change into it and out of it is covered as well.
const std::vector<PathMove::Leg> kWithHop = {{{40, 10}, 0.3f}, {{120, 40}, 0.6f, 48}, {{130, 45}, 0.3f}};

// The frame times aim at leg boundaries. A frame of 0.7 runs past two legs of 0.3 into the third,
// 5.0 swallows the whole walk, and 0.0 must move nothing. For the hop, 0.35 stops just after the
// jump begins and 2.0 finishes everything. The zero leg ends where the one before it ended and
// takes no time, but its call is still due.
const PathCase kPathCases[] = {
    {"FramesOf60th", kStraight, {1.0f / 60}},
    {"FramesOf30th", kStraight, {1.0f / 30}},
    {"UnevenFrames", kStraight, {0.013f, 0.051f, 0.0f, 0.2f, 0.0167f, 0.31f}},
    {"FramesLongerThanLegs", kStraight, {0.7f}},
    {"OneFrameForAll", kStraight, {5.0f}},
    {"AZeroLeg", {{{40, 10}, 0.3f}, {{40, 10}, 0}, {{60, 30}, 0.3f}}, {1.0f / 60}},
    // Legs across zero, below it in both directions, and to and from it.
    {"LegsAroundZero", {{{-20, 10}, 0.3f}, {{-5, -30}, 0.3f}, {{-60, -2}, 0.45f}, {{0, 0}, 0.3f}, {{25, 12}, 0.3f}},
     {0.013f, 0.051f, 0.2f, 0.0167f}},
    {"HopFramesOf60th", kWithHop, {1.0f / 60}},
    {"HopUnevenFrames", kWithHop, {0.013f, 0.051f, 0.2f, 0.0167f, 0.31f}},
    {"HopInOneFrame", kWithHop, {0.35f, 2.0f}},
    {"ALegCallStopsTheWalk", kStraight, {1.0f / 60}, true},
};

class PathMoveTest : public ::testing::TestWithParam<PathCase> {
protected:
    void TearDown() override
    {
        // The director's action manager is shared by all cases, so a walk left over from a failed
        // assertion would go on running in the next one.
        manager().removeAllActions();
        eng::AutoreleasePool::current().drain();
    }
    static eng::ActionManager& manager() { return eng::Director::getInstance()->getActionManager(); }
};

// What a walk ran before it was one action: per leg a call and a move (a hop: a spawn of the
// call and a jump), then the end call.
eng::Sequence* legsAsSequence(const std::vector<PathMove::Leg>& legs, CallLog* log, bool stops)
{
    std::vector<eng::FiniteTimeAction*> steps;
    for (const PathMove::Leg& leg : legs) {
        const Point end = leg.end;
        // Captures by value, because the call runs long after this loop and its locals are gone.
        eng::CallFunc* call = eng::CallFunc::create([log, end, stops] {
            if (stops)
                log->legStartedAndStop(end);
            else
                log->legStarted(end);
        });
        if (leg.hopHeight > 0)
            steps.push_back(eng::Spawn::create({call, eng::JumpTo::create(leg.duration, end, leg.hopHeight, 1)}));
        else
            steps.insert(steps.end(), {call, eng::MoveTo::create(leg.duration, end)});
    }
    steps.push_back(eng::CallFunc::create([log] { log->pathEnded(); }));
    return eng::Sequence::create(steps);
}

TEST_P(PathMoveTest, MovesAndCallsExactlyAsTheSequenceOfItsLegs)
{
    const PathCase& path = GetParam();
    eng::RetainPtr<eng::Node> bySequence(eng::Node::create());
    eng::RetainPtr<eng::Node> byPath(eng::Node::create());
    eng::RetainPtr<CallLog> sequenceLog(CallLog::create(bySequence.get()));
    eng::RetainPtr<CallLog> pathLog(CallLog::create(byPath.get()));
    // An uneven start with a negative coordinate, so that a walk measured from zero instead of
    // from the node would be noticed. Both numbers are exact in a float.
    for (eng::Node* node : {bySequence.get(), byPath.get()})
        node->setPosition(Point(3.5f, -7.25f));
    // The cast turns a CallLog member pointer into the base class form that PathMove takes, so the
    // target passed along with it must really be a CallLog.
    const eng::PathMove::LegSelector onLeg = path.legCallStops
                                                 ? static_cast<PathMove::LegSelector>(&CallLog::legStartedAndStop)
                                                 : static_cast<PathMove::LegSelector>(&CallLog::legStarted);
    manager().addAction(legsAsSequence(path.legs, sequenceLog.get(), path.legCallStops), bySequence.get(), false);
    manager().addAction(PathMove::create(path.legs, pathLog.get(), onLeg, [log = pathLog.get()] { log->pathEnded(); }),
                        byPath.get(), false);

    // The cap only ends a walk that never finishes, which the check after the loop then reports.
    // At 60 frames a second the straight legs need about 81 frames.
    for (int frame = 0; frame < 2000; ++frame) {
        manager().update(path.frames[static_cast<std::size_t>(frame) % path.frames.size()]);
        ASSERT_EQ(byPath->getPosition().x, bySequence->getPosition().x) << "frame " << frame;
        ASSERT_EQ(byPath->getPosition().y, bySequence->getPosition().y) << "frame " << frame;
        ASSERT_EQ(manager().numberOfRunningActionsInTarget(byPath.get()),
                  manager().numberOfRunningActionsInTarget(bySequence.get()))
            << "frame " << frame;
        if (manager().numberOfRunningActionsInTarget(byPath.get()) == 0)
            break;
    }
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(byPath.get()), 0u);
    EXPECT_EQ(pathLog->calls, sequenceLog->calls);
    // A stopped walk logs its first leg and nothing more, not even the end. Otherwise there is one
    // call per leg and one for the end: 4 + 1 = 5 for the straight legs.
    const std::size_t expectedCalls = path.legCallStops ? 1 : path.legs.size() + 1;
    EXPECT_EQ(pathLog->calls.size(), expectedCalls);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which is why the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Paths, PathMoveTest, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

} // namespace
