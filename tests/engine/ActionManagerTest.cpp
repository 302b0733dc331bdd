/*
 * Checks the ActionManager's bookkeeping: the order in which targets and actions step, what
 * happens when actions are added, paused, stopped or removed in the middle of a frame, and which
 * references keep nodes and call targets alive. Most tests put actions on plain nodes with run(),
 * advance time with frames() and compare the names collected in log_. The helper actions make the
 * order visible: note() writes once and ends, while a ticker writes at each step until it is
 * removed. Apart from one test with a manager of its own, the tests share the Director's manager,
 * which TearDown() empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Point;

// A one-second move by 60 goes 1 unit in each such frame, which makes the number of steps readable
// from the position.
constexpr float Frame = 1.0f / 60;

// A node that reports its deletion.
class Watched : public eng::Node {
public:
    // The destructor writes through this pointer, so the flag must outlive the node.
    static Watched* create(bool* deleted)
    {
        auto* node = new Watched(deleted);
        node->init();
        node->autorelease();
        return node;
    }
    ~Watched() override { *deleted_ = true; }

private:
    explicit Watched(bool* deleted) : deleted_(deleted) {}
    bool* deleted_;
};

// Receives the selector forms of the calls.
class Receiver : public eng::Object {
public:
    void called() { log.push_back("call"); }
    // Logs only whether a node came; the lambda forms below check that it is the right one.
    void calledWithNode(eng::Node* node) { log.push_back(node ? "node" : "no node"); }
    void calledWithData(eng::Node* node, void* data)
    {
        // data must point to text ending in a zero byte, as it is read as a C string.
        log.push_back(std::string(node ? "node+" : "no node+") + static_cast<const char*>(data));
    }
    void calledWithObject(eng::Object* object) { log.push_back(object == argument ? "object" : "other"); }

    std::vector<std::string> log;
    // Compared by identity and not retained: the test sets it before the call fires and keeps the
    // object alive itself.
    eng::Object* argument = nullptr;
};

// Notes its name at every step and never ends.
class Ticker : public eng::Action {
public:
    // The ticker keeps a reference to the log, so the log must outlive it and its clones.
    static Ticker* create(std::vector<std::string>& log, std::string name)
    {
        auto* ticker = new Ticker(log, std::move(name));
        ticker->autorelease();
        return ticker;
    }
    // Answering false keeps the ticker in the manager, so its absence from the log means that it
    // was held or removed.
    bool step(float) override
    {
        log_.push_back(name_);
        return false;
    }
    // The clone writes to the same log. That compiles in a const method because constness does not
    // reach through a reference member.
    Ticker* clone() const override { return create(log_, name_); }

private:
    Ticker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    std::vector<std::string>& log_;
    std::string name_;
};

// Never ends; when stopped, stops every action of another node, as a part torn down with
// its whole would.
class StopsAnother : public eng::Action {
public:
    static StopsAnother* create(eng::Node* other)
    {
        auto* action = new StopsAnother(other);
        action->autorelease();
        return action;
    }
    bool step(float) override { return false; }
    // Calls back into the manager while the manager is still busy removing this action, which is
    // the case the cascade test needs.
    void stop() override
    {
        eng::Action::stop();
        other_->stopAllActions();
    }
    StopsAnother* clone() const override { return create(other_); }

private:
    explicit StopsAnother(eng::Node* other) : other_(other) {}
    // Not retained, so the other node must live until this action has been stopped.
    eng::Node* other_;
};

class ActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { node_.reset(eng::Node::create()); }
    // Removes the actions before letting go of the node, then drains the pool so that nothing
    // autoreleased carries over. Loops that call it per row make it run once more at the end, with
    // nothing left to remove.
    void TearDown() override
    {
        manager().removeAllActions();
        node_.reset();
        eng::AutoreleasePool::current().drain();
    }

    static eng::ActionManager& manager() { return eng::Director::getInstance()->getActionManager(); }
    // With no target given, the action goes to node_. Passing false lets it step although the node
    // is not in a scene.
    void run(eng::Action* action, eng::Node* target = nullptr)
    {
        manager().addAction(action, target ? target : node_.get(), false);
    }
    static void frames(int count, float dt = Frame)
    {
        for (int i = 0; i < count; ++i)
            manager().update(dt);
    }
    // The call captures this and writes to log_, so it has to fire or be removed while the fixture
    // exists.
    eng::CallFunc* note(const std::string& text)
    {
        return eng::CallFunc::create([this, text] { log_.push_back(text); });
    }
    eng::Action* ticker(const std::string& name) { return Ticker::create(log_, name); }
    // Returns the action so that tagging fits inside a call to run().
    eng::Action* tagged(eng::Action* action, int tag)
    {
        action->setTag(tag);
        return action;
    }

    eng::RetainPtr<eng::Node> node_;
    // Each test gets a new fixture and so an empty log, but SetUp() does not clear it: loops over
    // rows must do so themselves.
    std::vector<std::string> log_;
};

TEST_F(ActionManagerTest, ActionsRunInTheOrderAddedAndTargetsInTheOrderTheyFirstGotOne)
{
    eng::RetainPtr<eng::Node> other(eng::Node::create());
    run(note("a1"));
    run(note("b1"), other.get());
    // Added after b1 but stepped before it, because actions are grouped by target and this target
    // came first.
    run(note("a2"));
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a1", "a2", "b1"}));

    // Two moves on one node: the later one is stepped last, so its value wins.
    run(eng::MoveTo::create(1, {100, 0}));
    // Both moves set the whole position on each step, so the node follows this one and ends at (0,
    // 100), not (100, 100).
    run(eng::MoveTo::create(1, {0, 100}));
    frames(60);
    EXPECT_EQ(node_->getPosition(), Point(0, 100));
}

TEST_F(ActionManagerTest, TargetsKeepTheirOrderAndActionsAsOthersLeave)
{
    const int waiting = 5;
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    // Plain pointers suffice here: the pool is not drained before TearDown(), so the actions
    // outlive their removal.
    std::vector<eng::Action*> waits;
    for (int i = 0; i < 10; ++i) {
        nodes.emplace_back(eng::Node::create());
        waits.push_back(tagged(eng::DelayTime::create(100), waiting));
        run(waits.back(), nodes.back().get());
    }
    // Most targets go, the last of them after the others have closed ranks.
    for (const int gone : {0, 1, 3, 4, 6, 7, 8})
        manager().removeActionByTag(waiting, nodes[gone].get());

    eng::RetainPtr<eng::Node> newcomer(eng::Node::create());
    // These are added in a mixed order on purpose. The log must follow the targets instead: 2, 5
    // and 9 kept their places, the newcomer comes next, and 0, which had left, counts as new and
    // comes last.
    run(note("n9"), nodes[9].get());
    run(note("newcomer"), newcomer.get());
    run(note("n0"), nodes[0].get());
    run(note("n5"), nodes[5].get());
    run(note("n2"), nodes[2].get());
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"n2", "n5", "n9", "newcomer", "n0"}));

    for (const int stayed : {2, 5, 9}) {
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(nodes[stayed].get()), 1u) << stayed;
        EXPECT_EQ(manager().getActionByTag(waiting, nodes[stayed].get()), waits[stayed]) << stayed;
    }
    // Given only the action, the manager must find target 5 at its present place and leave its
    // neighbours 2 and 9 alone.
    manager().removeAction(waits[5]);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(nodes[5].get()), 0u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(nodes[2].get()), 1u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(nodes[9].get()), 1u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(nodes[3].get()), 0u);
}

TEST_F(ActionManagerTest, EveryTargetIsFoundWhileManyComeAndGo)
{
    // Enough targets to grow the index several times, and leavers from the middle of runs of
    // targets that share a slot: each target must still be found, and only it.
    eng::ActionManager local;
    const int waiting = 5;
    const int count = 300;
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    // Uses the test's own manager, so 300 targets never reach the shared one.
    const auto wait = [&](int i) { local.addAction(tagged(eng::DelayTime::create(100), waiting), nodes[i].get(), false); };
    for (int i = 0; i < count; ++i) {
        nodes.emplace_back(eng::Node::create());
        wait(i);
    }
    // Two of every three leave: 0, 2, 3, 5 and so on go, while 1, 4, 7 and so on stay, which makes
    // 200 leavers and 100 stayers.
    const auto leaves = [](int i) { return i % 3 != 1; };
    for (int i = 0; i < count; ++i) {
        if (leaves(i))
            local.removeAllActionsFromTarget(nodes[i].get());
    }
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(local.numberOfRunningActionsInTarget(nodes[i].get()), leaves(i) ? 0u : 1u) << i;

    for (int i = 0; i < count; ++i) {
        if (leaves(i))
            wait(i);
    }
    // Target 1 never left, so this is its second action. It must join the first and not open
    // another entry, hence the count of 2 below.
    wait(1);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(local.numberOfRunningActionsInTarget(nodes[i].get()), i == 1 ? 2u : 1u) << i;
        EXPECT_NE(local.getActionByTag(waiting, nodes[i].get()), nullptr) << i;
    }
    local.removeAllActions();
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(local.numberOfRunningActionsInTarget(nodes[i].get()), 0u) << i;
}

TEST_F(ActionManagerTest, ActionsAddedDuringAFrameFirstStepInTheNext)
{
    // The outer call writes nothing itself. After the first frame it has ended and the added note
    // has not yet stepped, which gives an empty log and a count of 1.
    run(eng::CallFunc::create([this] { run(note("added")); }));
    frames(1);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 1u);
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"added"}));
}

// During a frame a call on the middle of three targets adds an action elsewhere: only a
// target the frame has yet to reach steps it in that frame.
struct AddCase {
    const char* to;  // "earlier", "same", "later" or "new"
    // What the first frame logs; the second must complete each row to the same three names.
    std::vector<std::string> firstFrame;
};

// The call on b runs after a and before c. Only c is still to come, so only there does the added
// note fire at once, and after c's own.
const AddCase addCases[] = {
    {"earlier", {"a", "c"}},
    {"same", {"a", "c"}},
    {"later", {"a", "c", "added"}},
    {"new", {"a", "c"}},
};

TEST_F(ActionManagerTest, AnActionAddedDuringAFrameStepsInItOnlyOnATargetNotYetReached)
{
    for (const AddCase& add : addCases) {
        log_.clear();
        eng::RetainPtr<eng::Node> a(eng::Node::create());
        eng::RetainPtr<eng::Node> b(eng::Node::create());
        eng::RetainPtr<eng::Node> c(eng::Node::create());
        // Gets no action before the frame, so the manager first hears of it while walking the
        // others.
        eng::RetainPtr<eng::Node> fresh(eng::Node::create());
        const std::string to = add.to;
        eng::Node* const target = to == "earlier" ? a.get() : to == "same" ? b.get() : to == "later" ? c.get() : fresh.get();
        run(note("a"), a.get());
        run(eng::CallFunc::create([this, target] { run(note("added"), target); }), b.get());
        run(note("c"), c.get());
        frames(1);
        EXPECT_EQ(log_, add.firstFrame) << add.to;
        // Brings in the late notes. Comparing the whole log also shows that no note fired twice.
        frames(1);
        EXPECT_EQ(log_, (std::vector<std::string>{"a", "c", "added"})) << add.to;
    }
}

// During a frame a call on the middle of three targets pauses one of them: the paused
// target's actions not yet stepped wait, as does an action added to it while paused, until
// it is resumed.
struct PauseCase {
    const char* pauses;  // "earlier", "same" or "later"
    // The lists are, in order: the frame in which the pause happens, any frame during the pause,
    // and the first frame after resuming.
    std::vector<std::string> firstFrame;
    std::vector<std::string> whilePaused;
    std::vector<std::string> resumed;
};

// For "earlier", a has already stepped when it is paused and drops out only from the next frame.
// For "same", the pause must act within b's own list, so b's ticker does not step even once.
const PauseCase pauseCases[] = {
    {"earlier", {"a", "b", "c"}, {"b", "c"}, {"a", "added", "b", "c"}},
    {"same", {"a", "c"}, {"a", "c"}, {"a", "b", "added", "c"}},
    {"later", {"a", "b"}, {"a", "b"}, {"a", "b", "c", "added"}},
};

TEST_F(ActionManagerTest, PausingATargetDuringAFrameHoldsItsActionsNotYetStepped)
{
    for (const PauseCase& pause : pauseCases) {
        log_.clear();
        eng::RetainPtr<eng::Node> a(eng::Node::create());
        eng::RetainPtr<eng::Node> b(eng::Node::create());
        eng::RetainPtr<eng::Node> c(eng::Node::create());
        const std::string pauses = pause.pauses;
        eng::Node* const target = pauses == "earlier" ? a.get() : pauses == "same" ? b.get() : c.get();
        run(ticker("a"), a.get());
        // The pausing call comes before b's ticker on the same node; the other way round, "same"
        // would let b step first.
        run(eng::CallFunc::create([target] { manager().pauseTarget(target); }), b.get());
        run(ticker("b"), b.get());
        run(ticker("c"), c.get());
        frames(1);
        EXPECT_EQ(log_, pause.firstFrame) << pause.pauses;
        log_.clear();
        frames(1);
        EXPECT_EQ(log_, pause.whilePaused) << pause.pauses;
        // Added without asking for a pause, yet it must wait, because the pause belongs to the
        // target and covers what is added later.
        run(ticker("added"), target);
        log_.clear();
        frames(1);
        EXPECT_EQ(log_, pause.whilePaused) << pause.pauses;
        manager().resumeTarget(target);
        log_.clear();
        frames(1);
        EXPECT_EQ(log_, pause.resumed) << pause.pauses;
        // Tickers never end, so they are removed by hand; otherwise they would go on writing into
        // the next row's log.
        for (eng::Node* node : {a.get(), b.get(), c.get()})
            manager().removeAllActionsFromTarget(node);
    }
}

TEST_F(ActionManagerTest, TargetsAndActionsKeepTheirOrderWhenAFrameRemovesSomeOfEach)
{
    eng::RetainPtr<eng::Node> a(eng::Node::create());
    eng::RetainPtr<eng::Node> b(eng::Node::create());
    eng::RetainPtr<eng::Node> c(eng::Node::create());
    // Named before they are added because the removing call captures these pointers by value. The
    // pool keeps the actions alive after their removal.
    eng::Action* const a1 = ticker("a1");
    eng::Action* const a3 = ticker("a3");
    eng::Action* const b1 = ticker("b1");
    eng::Action* const c1 = ticker("c1");
    // The first action removes, in this order: the last target's first action, the first
    // target's last, the middle target's only one, and the first target's first.
    run(eng::CallFunc::create([=] {
            for (eng::Action* action : {c1, a3, b1, a1})
                manager().removeAction(action);
        }),
        a.get());
    run(a1, a.get());
    run(ticker("a2"), a.get());
    run(a3, a.get());
    run(b1, b.get());
    run(c1, c.get());
    run(ticker("c2"), c.get());
    // The removing call steps first, so none of the four it removes gets a step. Only a2 and c2
    // remain, in their old order.
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a2", "c2"}));

    // The middle target left, so it comes back last.
    run(ticker("b2"), b.get());
    // a and c kept an action throughout and so keep their places; the new actions join the end of
    // their own lists. This gives a2, a4, c2, c3 and then b2.
    run(ticker("a4"), a.get());
    run(ticker("c3"), c.get());
    log_.clear();
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"a2", "a4", "c2", "c3", "b2"}));
    // The call itself has ended, which leaves a2 and a4.
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(a.get()), 2u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(b.get()), 1u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(c.get()), 2u);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstActionWithTheTag)
{
    eng::Action* first = tagged(eng::MoveBy::create(1, {60, 0}), 7);
    eng::Action* second = tagged(eng::RotateBy::create(1, 60), 7);
    run(first);
    run(second);
    run(tagged(eng::DelayTime::create(1), 8));
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 3u);
    EXPECT_EQ(node_->getActionByTag(7), first);
    EXPECT_EQ(node_->getActionByTag(9), nullptr);

    // Takes only the older of the two actions tagged 7. It never stepped, so x stays 0, while the
    // turn at 60 degrees a second reaches 30 in half a second.
    manager().removeActionByTag(7, node_.get());
    EXPECT_EQ(node_->getActionByTag(7), second);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 2u);
    frames(30);
    EXPECT_EQ(node_->getPositionX(), 0);
    EXPECT_NEAR(node_->getRotation(), 30, 0.01f);
}

TEST_F(ActionManagerTest, StoppingLeavesTheValuesWhereTheyAre)
{
    eng::Action* move = eng::MoveTo::create(1, {100, 0});
    run(move);
    frames(30);
    const Point halfway = node_->getPosition();
    EXPECT_NEAR(halfway.x, 50, 0.01f);
    // Removal must neither jump to the end value nor go back to the start; the node stays near x =
    // 50.
    manager().removeAction(move);
    frames(60);
    EXPECT_EQ(node_->getPosition(), halfway);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 0u);
}

// During a step, a call stops one of the node's actions or all of them. The node runs, in this
// order: a turn, the stopping sequence (its call fires after 0.25 s), then a move.
struct StopCase {
    const char* name;
    const char* stops;  // "turn", "sequence", "move" or "all"
    float rotation;     // after one second
    float x;
    // Whether the sequence's two notes are still written after the stop.
    bool sequenceGoesOn;
};

const StopCase stopCases[] = {
    {"stops itself", "sequence", 90, 60, false},
    {"stops an earlier action", "turn", 22.5f, 60, true},
    {"stops a later action", "move", 90, 14, true},
    {"stops all actions", "all", 22.5f, 14, false},
};

TEST_F(ActionManagerTest, AnActionMayStopItselfOthersOrAllDuringAStep)
{
    for (const StopCase& stop : stopCases) {
        SetUp();
        log_.clear();
        eng::Action* turn = eng::RotateBy::create(1, 90);
        eng::Action* move = eng::MoveBy::create(1, {60, 0});
        // The stopper captures this variable by reference, because the sequence it may stop can be
        // created only after the stopper itself. It is set before the first frame, when the call
        // can first read it.
        eng::Action* sequence = nullptr;
        auto* stopper = eng::CallFunc::create([&] {
            const std::string what = stop.stops;
            if (what == "all")
                node_->stopAllActions();
            else
                node_->stopAction(what == "turn" ? turn : what == "move" ? move : sequence);
        });
        // The first note follows the stopper with no delay, so a sequence that stops itself must
        // break off within the same step. The second note shows that it does not resume later.
        sequence = eng::Sequence::create({eng::DelayTime::create(0.25f), stopper, note("after the stop"),
                                          eng::DelayTime::create(0.1f), note("later")});
        run(turn);
        run(sequence);
        run(move);
        frames(60);
        EXPECT_NEAR(node_->getRotation(), stop.rotation, 0.01f) << stop.name;
        EXPECT_NEAR(node_->getPositionX(), stop.x, 0.01f) << stop.name;
        const std::vector<std::string> goesOn{"after the stop", "later"};
        EXPECT_EQ(log_, stop.sequenceGoesOn ? goesOn : std::vector<std::string>{}) << stop.name;
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 0u) << stop.name;
        TearDown();
    }
}

struct CascadeCase {
    const char* name;
    // Decides whether the stopping node's list becomes empty when the stopper goes or still has an
    // action to remove.
    bool stopperHasCompany;  // the stopping node runs a second action after the stopper
    bool removeEverything;   // all actions go, not only the stopping node's
};

const CascadeCase cascadeCases[] = {
    {"the stopper alone", false, false},
    {"the stopper and a ticker", true, false},
    {"every action", true, true},
};

// Stopping an action outside a frame may remove the actions of another target; the walk that
// stopped it must still end at its own target's actions and leave later targets running.
TEST_F(ActionManagerTest, AStopThatRemovesAnotherTargetsActionsLeavesTheRestRunning)
{
    for (const CascadeCase& cascade : cascadeCases) {
        SetUp();
        log_.clear();
        eng::RetainPtr<eng::Node> other(eng::Node::create());
        eng::RetainPtr<eng::Node> later(eng::Node::create());
        // This target comes first, so a walk over all of them stops it while the other two are
        // still waiting their turn.
        run(StopsAnother::create(other.get()));
        if (cascade.stopperHasCompany)
            run(ticker("stopper's company"));
        run(ticker("other"), other.get());
        run(ticker("later"), later.get());
        frames(1);  // an action is stopped only once it has started
        log_.clear();
        // Stopping the stopper empties the other node's list from inside this call. With
        // removeAllActions() the outer walk would itself have come to that list next.
        if (cascade.removeEverything)
            manager().removeAllActions();
        else
            node_->stopAllActions();
        // One more frame shows who still steps: only the later target's ticker, or nobody if
        // everything was removed.
        frames(1);
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 0u) << cascade.name;
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(other.get()), 0u) << cascade.name;
        const unsigned laterLeft = cascade.removeEverything ? 0u : 1u;
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(later.get()), laterLeft) << cascade.name;
        EXPECT_EQ(log_, cascade.removeEverything ? std::vector<std::string>{} : std::vector<std::string>{"later"})
            << cascade.name;
        TearDown();
    }
}

TEST_F(ActionManagerTest, OffStageActionsWaitAndStartFromTheValuesAtEnter)
{
    // Unlike the run() helper, runAction() on a node outside a scene leaves the action waiting: it
    // counts as running but takes no steps.
    node_->runAction(eng::MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_EQ(node_->getPosition(), Point(0, 0));
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);

    // Set while the action waits. The action takes its start at its first step, so it runs from
    // 100 to 160 and not from 0 to 60.
    node_->setPosition(Point(100, 5));
    node_->onEnter();
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 130, 0.01f);
    // Leaving holds the action at half its time. Entering again must continue from 130 with the
    // remaining half second, not start over.
    node_->onExit();
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 130, 0.01f);
    node_->onEnter();
    frames(30);
    EXPECT_EQ(node_->getPosition(), Point(160, 5));
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    node_->onExit();
}

TEST_F(ActionManagerTest, RunningActionsKeepTheirTargetAlive)
{
    bool deleted = false;
    Watched* node = Watched::create(&deleted);
    run(eng::MoveBy::create(0.5f, {10, 0}), node);
    // Drops the reference from create(), so only the manager still keeps the node alive.
    eng::AutoreleasePool::current().drain();
    // The half-second move takes 30 frames, so after 29 it is still running.
    frames(29);
    EXPECT_FALSE(deleted);
    frames(1);
    // The manager's last reference waits in the release pool, so the node outlives the frame.
    EXPECT_FALSE(deleted);
    eng::AutoreleasePool::current().drain();
    EXPECT_TRUE(deleted);
}

TEST_F(ActionManagerTest, RemovingAllActionsOfAnUnownedNodeDoesNotDeleteItInTheCall)
{
    bool deleted = false;
    Watched* node = Watched::create(&deleted);
    node->runAction(eng::RotateBy::create(1, 10));
    eng::AutoreleasePool::current().drain();
    // The manager holds the last reference here. Deleting the node at once would destroy it while
    // its own method is still executing, so the deletion has to wait for the drain.
    node->stopAllActions();
    EXPECT_FALSE(deleted);
    eng::AutoreleasePool::current().drain();
    EXPECT_TRUE(deleted);
}

TEST_F(ActionManagerTest, EveryCallFormFiresOnceWithItsArguments)
{
    eng::RetainPtr<Receiver> receiver(new Receiver());
    // The RetainPtr took a reference of its own, so this gives back the one from new and leaves
    // the pointer as sole owner.
    receiver->release();
    eng::RetainPtr<eng::Object> argument(new eng::Object());
    argument->release();
    receiver->argument = argument.get();
    // An array and not a literal, because the argument is a void* and a string literal is const.
    static char data[] = "data";
    std::vector<std::string> functions;

    run(eng::Sequence::create({
        eng::CallFunc::create(receiver.get(), eng::selector(&Receiver::called)),
        eng::CallFuncN::create(receiver.get(), eng::selector(&Receiver::calledWithNode)),
        eng::CallFuncND::create(receiver.get(), eng::selector(&Receiver::calledWithData), data),
        eng::CallFuncO::create(receiver.get(), eng::selector(&Receiver::calledWithObject), argument.get()),
        eng::CallFunc::create([&] { functions.push_back("call"); }),
        eng::CallFuncN::create([&](eng::Node* node) { functions.push_back(node == node_.get() ? "node" : "?"); }),
        eng::CallFuncND::create(
            [&](eng::Node* node, void* given) {
                functions.push_back(node == node_.get() && given == data ? "node+data" : "?");
            },
            data),
        eng::CallFuncO::create([&](eng::Object* given) { functions.push_back(given == argument.get() ? "object" : "?"); },
                               argument.get()),
    }));
    // The sequence holds only instants and needs no such time; the extra frames would expose a
    // call that fired twice.
    frames(10);
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"call", "node", "node+data", "object"}));
    EXPECT_EQ(functions, (std::vector<std::string>{"call", "node", "node+data", "object"}));
}

TEST_F(ActionManagerTest, ACallKeepsItsTargetUntilTheCallGoes)
{
    auto* receiver = new Receiver();
    eng::RetainPtr<eng::CallFunc> call(eng::CallFunc::create(receiver, eng::selector(&Receiver::called)));
    // One reference from new and one taken by the call.
    EXPECT_EQ(receiver->referenceCount(), 2u);
    // From here on the call alone keeps the receiver alive, so the plain pointer is good only as
    // long as call is held.
    receiver->release();
    run(eng::Sequence::create({eng::DelayTime::create(0.1f), call.get()}));
    eng::AutoreleasePool::current().drain();
    frames(10);
    EXPECT_EQ(receiver->log.size(), 1u);
    // Held by the test, the call can run again with the same receiver.
    run(call.get());
    frames(1);
    EXPECT_EQ(receiver->log.size(), 2u);
    // Drops whatever the two runs left in the pool. The count must then be back to the call's
    // single reference, which shows that running takes none for good.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(receiver->referenceCount(), 1u);
}

// However an action left the manager, it may run again, on another node, and stopping it then
// finds it on that node.
TEST_F(ActionManagerTest, AnActionThatLeftMayRunAgainElsewhereAndBeStoppedThere)
{
    const char* const ways[] = {"finished", "stopped", "by tag", "with all of the node's"};
    for (const std::string way : ways) {
        // Retained here, so the action outlives its removal from the manager and can be added
        // again.
        eng::RetainPtr<eng::Action> move(tagged(eng::MoveBy::create(0.5f, {30, 0}), 4));
        eng::RetainPtr<eng::Node> other(eng::Node::create());
        run(move.get());
        if (way == "finished")
            frames(40);
        else if (way == "stopped")
            manager().removeAction(move.get());
        else if (way == "by tag")
            manager().removeActionByTag(4, node_.get());
        else
            manager().removeAllActionsFromTarget(node_.get());
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 0u) << way;

        // The manager refuses an action that is already running, so this works only if it has
        // forgotten the first node.
        run(move.get(), other.get());
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(other.get()), 1u) << way;
        frames(15);
        // Starts from the second node's own 0 at 60 units a second, so 15 frames make 15.
        EXPECT_NEAR(other->getPositionX(), 15, 0.01f) << way;
        // Only the action is given, so the manager must look for it on the second node. The
        // position then stays at 15.
        manager().removeAction(move.get());
        EXPECT_EQ(manager().numberOfRunningActionsInTarget(other.get()), 0u) << way;
        frames(15);
        EXPECT_NEAR(other->getPositionX(), 15, 0.01f) << way;
    }
}

TEST_F(ActionManagerTest, BadRequestsAreLoggedAndRefused)
{
    LogCapture log;
    // A null target and an empty function both make create() return null, with one logged error
    // each.
    EXPECT_EQ(eng::CallFunc::create(nullptr, eng::selector(&Receiver::called)), nullptr);
    EXPECT_EQ(eng::CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(log.errors().size(), 2u);

    // A null action, a null target and the second run of the same action add one error each, which
    // brings the total from 2 to 5.
    manager().addAction(nullptr, node_.get(), false);
    manager().addAction(eng::DelayTime::create(1), nullptr, false);
    eng::Action* once = eng::MoveBy::create(1, {60, 0});
    run(once);
    run(once);
    EXPECT_EQ(log.errors().size(), 5u);
    EXPECT_EQ(manager().numberOfRunningActionsInTarget(node_.get()), 1u);
    frames(60);
    // The refused second add must not disturb the first: the node moves by 60 once, not by 120.
    EXPECT_EQ(node_->getPositionX(), 60);
}

} // namespace
