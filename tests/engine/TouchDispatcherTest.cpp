/*
 * Feeds made-up touches into a TouchDispatcher and compares a text log of what the delegates heard
 * with the expected lines. Finger is a targeted delegate, which gets one touch per call and
 * answers whether it claims it; Hand is a standard one, which gets the touches of a phase that
 * were not swallowed, in one call. Both append to a single log as they are called, so a comparison
 * checks the order of calls along with their content. Ids and points are passed as parallel lists,
 * and a touch has to begin before it can move, end or be cancelled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

using eng::Point;
using eng::Touch;
using eng::TouchDispatcher;

// A targeted delegate that claims according to `claims` and logs every call as
// "<name> <phase> <touch id>".
class Finger : public eng::Object, public eng::TargetedTouchDelegate {
public:
    Finger(std::string name, bool claims, std::vector<std::string>* log)
        : name_(std::move(name)), claims_(claims), log_(log)
    {
    }

    // Logs first, then runs the hook, then answers. The hook can therefore change the dispatcher
    // in the middle of a dispatch, and the claim still arrives after that change.
    bool touchBegan(Touch* touch) override
    {
        record("began", touch);
        if (onBegan)
            onBegan(touch);
        return claims_;
    }
    void touchMoved(Touch* touch) override { record("moved", touch); }
    void touchEnded(Touch* touch) override { record("ended", touch); }
    void touchCancelled(Touch* touch) override { record("cancelled", touch); }

    // May be empty. It runs inside the dispatch, and the tests let it capture their locals by
    // reference, so it must not be called once those are gone.
    std::function<void(Touch*)> onBegan;

private:
    void record(const char* phase, const Touch* touch)
    {
        log_->push_back(name_ + " " + phase + " " + std::to_string(touch->getId()));
    }

    std::string name_;
    bool claims_;
    // Not owned. It is written only by the callbacks, so a delegate may be destroyed after the log
    // but must not be called then.
    std::vector<std::string>* log_;
};

// A standard delegate logging "<name> <phase> <ids...>".
class Hand : public eng::Object, public eng::StandardTouchDelegate {
public:
    Hand(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    void touchesBegan(const std::vector<Touch*>& touches) override { record("began", touches); }
    void touchesMoved(const std::vector<Touch*>& touches) override { record("moved", touches); }
    void touchesEnded(const std::vector<Touch*>& touches) override { record("ended", touches); }
    void touchesCancelled(const std::vector<Touch*>& touches) override { record("cancelled", touches); }

private:
    void record(const char* phase, const std::vector<Touch*>& touches)
    {
        // One line per call with all its ids: two touches delivered together would read "map moved
        // 1 2", two separate calls would give two lines.
        std::string line = name_ + " " + phase;
        for (const Touch* touch : touches)
            line += " " + std::to_string(touch->getId());
        log_->push_back(line);
    }

    std::string name_;
    std::vector<std::string>* log_;
};

class TouchDispatcherTest : public testing::Test {
protected:
    eng::RetainPtr<Finger> finger(const std::string& name, bool claims)
    {
        // The new object starts with one reference. The RetainPtr takes its own before release
        // gives up the first, which leaves the returned pointer as the only owner; in the opposite
        // order the object would be destroyed before it is held.
        auto* made = new Finger(name, claims, &log);
        eng::RetainPtr<Finger> held(made);
        made->release();
        return held;
    }
    eng::RetainPtr<Hand> hand(const std::string& name)
    {
        // Ownership passes to the RetainPtr in the same order as in finger.
        auto* made = new Hand(name, &log);
        eng::RetainPtr<Hand> held(made);
        made->release();
        return held;
    }
    // Plays one whole touch with a single move. Nothing stays down afterwards, so it does not
    // affect the count of active touches.
    void tap(int id)
    {
        dispatcher.touchesBegan({id}, {Point(1, 1)});
        dispatcher.touchesMoved({id}, {Point(2, 2)});
        dispatcher.touchesEnded({id}, {Point(2, 2)});
    }

    TouchDispatcher dispatcher;
    std::vector<std::string> log;
};

TEST_F(TouchDispatcherTest, PriorityClaimsAndSwallowingDecideWhoHearsEachPhase)
{
    struct Delegate {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
    };
    struct Case {
        const char* name;
        std::vector<Delegate> delegates;  // in registration order
        std::vector<std::string> expected;
    };
    // The smaller number is asked first: button at -130 comes before map at -129 although map was
    // registered earlier. Moved and ended reach only those that claimed, so app, which declined,
    // appears once. Swallowing works only together with a claim: in the case where button
    // declines, its swallow flag is set and map still hears the touch.
    const Case cases[] = {
        {"lower priority first; a swallowed touch stops there",
         {{"map", -129, false, true}, {"button", -130, true, true}, {"late", 0, true, true}},
         {"button began 1", "button moved 1", "button ended 1"}},
        {"a non-swallowing claim lets the touch go on",
         {{"app", -1000, false, false}, {"button", -130, true, true}},
         {"app began 1", "button began 1", "button moved 1", "button ended 1"}},
        {"equal priority: the last registered is asked first",
         {{"frame", -130, true, true}, {"button", -130, true, true}},
         {"button began 1", "button moved 1", "button ended 1"}},
        {"declined: the next one gets it",
         {{"button", -130, true, false}, {"map", -129, false, true}},
         {"button began 1", "map began 1", "map moved 1", "map ended 1"}},
        {"two non-swallowing claimers both follow the touch",
         {{"a", 1, false, true}, {"b", 2, false, true}},
         {"a began 1", "b began 1", "a moved 1", "b moved 1", "a ended 1", "b ended 1"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own dispatcher, because delegates registered for the case before
        // would be asked as well.
        TouchDispatcher local;
        log.clear();
        std::vector<eng::RetainPtr<Finger>> held;
        for (const Delegate& d : c.delegates) {
            held.push_back(finger(d.name, d.claims));
            local.addTargetedDelegate(held.back().get(), d.priority, d.swallows);
        }
        local.touchesBegan({1}, {Point(1, 1)});
        local.touchesMoved({1}, {Point(2, 2)});
        local.touchesEnded({1}, {Point(2, 2)});
        EXPECT_EQ(log, c.expected) << c.name;
        // The touch must be forgotten after its end, whether one delegate followed it or two.
        EXPECT_EQ(local.activeTouchCount(), 0u) << c.name;
    }
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetWhatWasNotSwallowedInEveryPhase)
{
    auto button = finger("button", true);
    auto map = hand("map");
    dispatcher.addStandardDelegate(map.get(), 0);
    dispatcher.addTargetedDelegate(button.get(), -130, true);
    dispatcher.touchesBegan({1}, {Point(0, 0)});
    // The claimer goes while touch 1 is still down. That the touch was swallowed has to be
    // remembered with the touch and not looked up from the delegate, or map would get moves for a
    // touch it never saw begin.
    dispatcher.removeDelegate(button.get());
    // No targeted delegate is left to ask, so this touch goes through to map.
    dispatcher.touchesBegan({2}, {Point(5, 5)});
    // The claimer is gone, yet touch 1 stays hidden from the map.
    dispatcher.touchesMoved({1, 2}, {Point(1, 1), Point(6, 6)});
    // Both ids come in one call, yet the lines of map carry only the 2: touches are filtered one
    // by one, not per call.
    dispatcher.touchesCancelled({1, 2}, {Point(1, 1), Point(6, 6)});

    const std::vector<std::string> expected = {"button began 1", "map began 2", "map moved 2",
                                               "map cancelled 2"};
    EXPECT_EQ(log, expected);
}

TEST_F(TouchDispatcherTest, ADelegateRemovedInItsOwnBeganStillClaimsAndSwallows)
{
    auto blocker = finger("blocker", true);
    auto below = finger("below", true);
    dispatcher.addTargetedDelegate(below.get(), 0, true);
    dispatcher.addTargetedDelegate(blocker.get(), -130, true);
    // The test's own reference in `blocker` keeps the object alive when the dispatcher lets go of
    // it inside this callback.
    blocker->onBegan = [&](Touch*) { dispatcher.removeDelegate(blocker.get()); };

    dispatcher.touchesBegan({1}, {Point(0, 0)});
    // By the time touchesBegan returns, the removal has been carried out.
    EXPECT_EQ(dispatcher.findRegistration(blocker.get(), TouchDispatcher::Kind::Targeted), nullptr);
    // Nobody may hear this end: blocker is no longer registered, and below was never told of the
    // beginning.
    dispatcher.touchesEnded({1}, {Point(0, 0)});
    // A new touch is not affected by the old claim and reaches below in all three phases.
    tap(2);

    const std::vector<std::string> expected = {"blocker began 1", "below began 2", "below moved 2",
                                               "below ended 2"};
    EXPECT_EQ(log, expected);
}

TEST_F(TouchDispatcherTest, AddsAndRemovesDuringADispatchTakeEffectAfterIt)
{
    auto first = finger("first", false);
    auto second = finger("second", false);
    auto newcomer = finger("newcomer", true);
    dispatcher.addTargetedDelegate(first.get(), 0, true);
    dispatcher.addTargetedDelegate(second.get(), 1, true);
    // Removes a delegate whose turn is still to come and adds one whose -5 would put it ahead of
    // everyone, both while touch 1 is being handed round.
    first->onBegan = [&](Touch*) {
        dispatcher.removeDelegate(second.get());
        dispatcher.addTargetedDelegate(newcomer.get(), -5, true);
    };

    dispatcher.touchesBegan({1}, {Point(0, 0)});
    // The round goes on with the delegates it started with: second is still asked, and newcomer is
    // not.
    EXPECT_EQ(log, (std::vector<std::string>{"first began 1", "second began 1"}));
    // Without the hook, another call to first could not remove and add the same delegates again.
    first->onBegan = nullptr;
    log.clear();
    dispatcher.touchesBegan({2}, {Point(0, 0)});
    // Now both changes count. newcomer is asked first, claims and swallows, so first is not
    // reached and second is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer began 2"}));
}

TEST_F(TouchDispatcherTest, RegisteredDelegatesAreRetainedUntilRemoved)
{
    auto delegate = finger("d", true);
    // The count is measured and not assumed, so the test looks only at the reference that
    // registering adds.
    const unsigned before = delegate->referenceCount();
    dispatcher.addTargetedDelegate(delegate.get(), 0, true);
    EXPECT_EQ(delegate->referenceCount(), before + 1);
    dispatcher.addTargetedDelegate(delegate.get(), 5, false);  // already registered: refused
    const TouchDispatcher::Registration* registration =
        dispatcher.findRegistration(delegate.get(), TouchDispatcher::Kind::Targeted);
    ASSERT_NE(registration, nullptr);
    // The refused second call must leave the first registration as it was, with priority 0 and
    // swallowing on, not 5 and off.
    EXPECT_EQ(registration->priority, 0);
    EXPECT_TRUE(registration->swallowsTouches);
    dispatcher.removeDelegate(delegate.get());
    // A single removal brings the count back to its start; this would fail if the refused call had
    // retained the delegate too.
    EXPECT_EQ(delegate->referenceCount(), before);
}

TEST_F(TouchDispatcherTest, TouchesTrackTheirIdsAndLocations)
{
    // The points of a touch at the time of one move, stored by value because the Touch itself
    // changes with the next move.
    struct Seen {
        Point location;
        Point previous;
        Point start;
        Point delta;
    };
    std::vector<Seen> seen;
    class Tracker : public eng::Object, public eng::TargetedTouchDelegate {
    public:
        explicit Tracker(std::vector<Seen>* seen) : seen_(seen) {}
        // Claims touch 7 alone, so the moves of touch 8 are not recorded and two entries are
        // enough for the whole test.
        bool touchBegan(Touch* touch) override { return touch->getId() == 7; }
        void touchMoved(Touch* touch) override
        {
            seen_->push_back({touch->getLocation(), touch->getPreviousLocation(), touch->getStartLocation(),
                              touch->getDelta()});
        }
        void touchEnded(Touch*) override {}
        void touchCancelled(Touch*) override {}

    private:
        std::vector<Seen>* seen_;
    };
    auto* tracker = new Tracker(&seen);
    dispatcher.addTargetedDelegate(tracker, 0, true);
    // The dispatcher's reference now keeps the tracker alive. Releasing before registering would
    // destroy it.
    tracker->release();

    dispatcher.touchesBegan({7, 8}, {Point(10, 10), Point(50, 50)});
    EXPECT_EQ(dispatcher.activeTouchCount(), 2u);
    // The ids are in another order than when they began: a point belongs to the id at the same
    // place in this call, so touch 7 moves to (12, 13).
    dispatcher.touchesMoved({8, 7}, {Point(51, 51), Point(12, 13)});
    dispatcher.touchesMoved({7}, {Point(15, 13)});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].location, Point(12, 13));
    EXPECT_EQ(seen[0].previous, Point(10, 10));
    // Location minus previous location: 12 - 10 and 13 - 10.
    EXPECT_EQ(seen[0].delta, Point(2, 3));
    // The previous location follows each move, while the start stays at (10, 10). The second delta
    // is 15 - 12 and 13 - 13, which gives (3, 0).
    EXPECT_EQ(seen[1].previous, Point(12, 13));
    EXPECT_EQ(seen[1].start, Point(10, 10));
    EXPECT_EQ(seen[1].delta, Point(3, 0));
    dispatcher.touchesEnded({7}, {Point(15, 13)});
    // Touch 8 has not ended and still counts.
    EXPECT_EQ(dispatcher.activeTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, MalformedInjectionIsRefused)
{
    auto delegate = finger("d", true);
    dispatcher.addTargetedDelegate(delegate.get(), 0, true);
    dispatcher.touchesMoved({3}, {Point(0, 0)});           // never began
    dispatcher.touchesBegan({1, 2}, {Point(0, 0)});        // lengths differ
    dispatcher.touchesBegan({4}, {Point(0, 0)});
    dispatcher.touchesBegan({4}, {Point(9, 9)});           // already down
    dispatcher.touchesEnded({4}, {Point(0, 0)});
    dispatcher.touchesEnded({4}, {Point(0, 0)});           // already up
    EXPECT_EQ(log, (std::vector<std::string>{"d began 4", "d ended 4"}));
    // Zero also shows that the refused call with ids 1 and 2 left neither of them active.
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);

    // Something that is not an engine object cannot be retained, so it is refused.
    class Bare : public eng::TargetedTouchDelegate {
    public:
        bool touchBegan(Touch*) override { return true; }
        void touchMoved(Touch*) override {}
        void touchEnded(Touch*) override {}
        void touchCancelled(Touch*) override {}
    } bare;
    // With -2000 and swallowing it would be asked before d and keep the touch to itself, so "d
    // began 5" below proves that it was not registered.
    dispatcher.addTargetedDelegate(&bare, -2000, true);
    log.clear();
    tap(5);
    EXPECT_EQ(log.front(), "d began 5");
}

TEST_F(TouchDispatcherTest, TraceRecordsEveryBeganAnswer)
{
    auto app = finger("app", false);
    auto button = finger("button", true);
    dispatcher.addTargetedDelegate(app.get(), -1000, false);
    dispatcher.addTargetedDelegate(button.get(), -130, true);
    dispatcher.setTraceEnabled(true);
    tap(1);
    // A whole tap leaves just two records, because moving and ending ask no question. They stand
    // in the order of asking, app at -1000 before button at -130.
    const std::vector<TouchDispatcher::ClaimRecord> expected = {
        {1, app->objectId(), false, false},
        {1, button->objectId(), true, true},
    };
    EXPECT_EQ(dispatcher.claimTrace(), expected);
}

} // namespace
