/*
 * Pins down when, in what order and with what elapsed time the scheduler calls its targets. Time
 * comes only from tick() calls made by the tests, so every firing can be stated as a frame number,
 * counted from 1. Hooks set on a Probe record their runs, usually stamped with the fixture's frame
 * counter, and may call back into the scheduler in the middle of a tick. Other tests follow
 * reference counts and destruction, since the scheduler shares ownership of a target while it has
 * a registration.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Scheduler.h"

namespace {

using eng::Scheduler;

// At this step 0.1 seconds is 6 frames and 0.5 seconds is 30.
constexpr float Frame = 1.0f / 60;

// A target whose timers and update do whatever the test hooks in.
class Probe : public eng::Object {
public:
    // The last reference may be the scheduler's, so whatever the flag and onDelete refer to must
    // still exist when the scheduler lets go.
    ~Probe() override
    {
        if (deleted)
            *deleted = true;
        if (onDelete)
            onDelete();
    }
    // Unset hooks are skipped because calling an empty std::function throws; some tests schedule a
    // selector without giving it a hook.
    void first(float dt) { if (onFirst) onFirst(dt); }
    void second(float dt) { if (onSecond) onSecond(dt); }
    void update(float dt) override { if (onUpdate) onUpdate(dt); }

    std::function<void(float)> onFirst;
    std::function<void(float)> onSecond;
    std::function<void(float)> onUpdate;
    std::function<void()> onDelete;
    bool* deleted = nullptr;
};

const eng::ScheduleSelector First = eng::selector(&Probe::first);
const eng::ScheduleSelector Second = eng::selector(&Probe::second);

// The test keeps one reference; the scheduler holds its own while anything is registered.
eng::RetainPtr<Probe> makeProbe()
{
    // A new object starts with one reference and the RetainPtr adds a second. Dropping the
    // creator's own must come after that, or the count would reach zero and destroy the probe.
    auto* probe = new Probe;
    eng::RetainPtr<Probe> held(probe);
    probe->release();
    return held;
}

class SchedulerTest : public testing::Test {
protected:
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Counted before the tick, so that hooks see the number of the frame they run in and
            // the first one is 1.
            ++frame;
            scheduler.tick(Frame);
        }
    }

    // Appends "<name>@<frame>" to the log each time the hook runs.
    std::function<void(float)> logAs(const std::string& name)
    {
        // The frame is read through this when the hook runs, not when it is made.
        return [this, name](float) { log.push_back(name + "@" + std::to_string(frame)); };
    }

    // Outlives the local probes of a test body, so a probe still registered at the end is
    // destroyed together with this member.
    Scheduler scheduler;
    int frame = 0;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, FiringFramesFollowIntervalRepeatAndDelay)
{
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> firing;
        std::vector<float> passed;  // dt handed to each run; empty when not pinned
    };
    const unsigned Forever = Scheduler::RepeatForever;
    // A repeat count gives that many runs plus one, and a delay replaces the wait before the first
    // run. Only the delay's overshoot is carried on: with delay 0.025 the first run is in frame 2,
    // at 0.0333, and the spare 0.0083 plus five frames makes 0.0917, enough for 0.09 in frame 7
    // instead of 8. After an ordinary interval the count restarts from zero, so 0.02 fires in
    // frames 2, 4 and 6, not in frame 3.
    const Case cases[] = {
        {"interval 0 runs every frame", 0, Forever, 0, 5, {1, 2, 3, 4, 5}, {Frame, Frame, Frame, Frame, Frame}},
        {"negative interval counts as 0", -1, 2, 0, 6, {1, 2, 3}, {}},
        {"repeat 2 means three runs", 0.1f, 2, 0, 40, {6, 12, 18}, {0.1f, 0.1f, 0.1f}},
        {"one-frame interval", Frame, Forever, 0, 4, {1, 2, 3, 4}, {}},
        {"repeat 0 runs once", 0.5f, 0, 0, 90, {30}, {0.5f}},
        {"delay first, then interval", 0.1f, 1, 0.5f, 90, {30, 36}, {0.5f, 0.1f}},
        {"delay then next frame", 0, 1, 0.05f, 8, {3, 4}, {3 * Frame, Frame}},
        {"no delay, interval 0, one repeat", 0, 1, 0, 5, {1, 2}, {}},
        {"delay overshoot carried into interval", 0.09f, 1, 0.025f, 20, {2, 7},
         {2 * Frame, 2 * Frame - 0.025f + 5 * Frame}},
        {"sub-frame interval runs once a frame", 0.005f, Forever, 0, 3, {1, 2, 3}, {Frame, Frame, Frame}},
        {"interval between one and two frames", 0.02f, Forever, 0, 6, {2, 4, 6},
         {2 * Frame, 2 * Frame, 2 * Frame}},
    };
    for (const Case& c : cases) {
        Scheduler local;
        auto probe = makeProbe();
        std::vector<int> firing;
        std::vector<float> passed;
        // Declared outside the loop because the hook reads it as the current frame.
        int step = 0;
        probe->onFirst = [&](float dt) {
            firing.push_back(step);
            passed.push_back(dt);
        };
        local.schedule(First, probe.get(), c.interval, c.repeat, c.delay, false);
        for (step = 1; step <= c.frames; ++step)
            local.tick(Frame);
        EXPECT_EQ(firing, c.firing) << c.name;
        // Bounded by both lists so that a missing run is reported by the comparison above and does
        // not cause a read past the end.
        for (size_t i = 0; i < c.passed.size() && i < passed.size(); ++i)
            EXPECT_NEAR(passed[i], c.passed[i], 1e-5) << c.name << " run " << i;
        // A timer with a finite repeat count must have removed itself after its last run; each
        // case ticks long enough for that.
        EXPECT_EQ(local.isScheduled(First, probe.get()), c.repeat == Forever) << c.name;
    }
}

TEST_F(SchedulerTest, TimerDueOnAWholeNumberOfFramesIsNotLateByRounding)
{
    // Three float steps of 0.1 add up to a hair under 0.3f.
    auto probe = makeProbe();
    std::vector<int> firing;
    probe->onFirst = [&](float) { firing.push_back(frame); };
    // The exact sum of three 0.1f steps is about 0.3000000045, while 0.3f is about 0.3000000119. A
    // bare comparison of the two would put off the first run to step 4, so the scheduler has to
    // allow for rounding.
    scheduler.schedule(First, probe.get(), 0.3f, false);
    for (frame = 1; frame <= 6; ++frame)
        scheduler.tick(0.1f);
    EXPECT_EQ(firing, (std::vector<int>{3, 6}));
}

TEST_F(SchedulerTest, TargetPausedByAnotherCountsTheFrameOnlyIfThePassWentByIt)
{
    auto before = makeProbe();
    auto trigger = makeProbe();
    auto after = makeProbe();
    std::vector<std::pair<std::string, int>> runs;
    std::vector<float> passed;
    const auto record = [&](const std::string& name) {
        // The name is copied because the parameter refers to a temporary string that is gone once
        // record returns.
        return [&, name](float dt) {
            runs.emplace_back(name, frame);
            passed.push_back(dt);
        };
    };
    before->onFirst = record("before");
    after->onFirst = record("after");
    trigger->onSecond = record("trigger.second");
    // Fires once, in frame 30. By then the target before it has counted 30 frames, but the
    // trigger's second timer and the target after it only 29. Counting resumes in frame 41, so the
    // first needs 30 more frames and fires in 70, while the others need 31 and fire in 71.
    trigger->onFirst = [&](float) {
        for (Probe* target : {before.get(), trigger.get(), after.get()})
            scheduler.pauseTarget(target);
    };
    scheduler.schedule(First, before.get(), 1.0f, false);
    scheduler.schedule(First, trigger.get(), 0.5f, 0, 0, false);
    scheduler.schedule(Second, trigger.get(), 1.0f, false);
    scheduler.schedule(First, after.get(), 1.0f, false);
    run(40);
    // In frame 30 the pass had counted the target before the trigger, but neither the one
    // after it nor the trigger's own timer after the one running.
    for (Probe* target : {before.get(), trigger.get(), after.get()})
        scheduler.resumeTarget(target);
    run(40);

    const std::vector<std::pair<std::string, int>> expected = {
        {"before", 70}, {"trigger.second", 71}, {"after", 71}};
    EXPECT_EQ(runs, expected);
    // Summed in double and rounded once, because the comparison below is exact and a running float
    // sum could end on a different last digit.
    double sixtyFrames = 0;
    for (int i = 0; i < 60; ++i)
        sixtyFrames += Frame;
    EXPECT_EQ(passed, std::vector<float>(3, static_cast<float>(sixtyFrames)));
}

TEST_F(SchedulerTest, SameFrameOrderIsUpdatesByPriorityThenTimersInOrderScheduled)
{
    auto early = makeProbe();
    auto late = makeProbe();
    auto tieA = makeProbe();
    auto tieB = makeProbe();
    early->onUpdate = logAs("update -1");
    late->onUpdate = logAs("update 5");
    tieA->onUpdate = logAs("update 0 first");
    tieB->onUpdate = logAs("update 0 second");
    late->onFirst = logAs("late.first");
    early->onSecond = logAs("early.second");
    early->onFirst = logAs("early.first");

    // The late target gets its timer first, so its timer runs before the early one's even though
    // its update has the higher number and comes last. Within one target, order of scheduling
    // counts too: Second goes before First.
    scheduler.schedule(First, late.get(), 0.1f, false);
    scheduler.scheduleUpdate(late.get(), 5, false);
    scheduler.scheduleUpdate(tieA.get(), 0, false);
    scheduler.scheduleUpdate(early.get(), -1, false);
    scheduler.scheduleUpdate(tieB.get(), 0, false);
    scheduler.schedule(Second, early.get(), 0.1f, false);
    scheduler.schedule(First, early.get(), 0.1f, false);
    run(5);
    // The first five frames hold nothing but updates; the 0.1 timers join them in frame 6.
    log.clear();
    run(1);

    const std::vector<std::string> expected = {
        "update -1@6", "update 0 first@6", "update 0 second@6", "update 5@6",
        "late.first@6", "early.second@6", "early.first@6",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(SchedulerTest, CallbacksMayChangeRegistrationsDuringTheTick)
{
    auto self = makeProbe();
    auto other = makeProbe();
    auto added = makeProbe();
    int selfRuns = 0;
    // Removing the timer that is running, in frame 2, must not make the pass skip the next one:
    // self.second still follows. What is added in frame 1 first runs in frame 2, although the pass
    // had not yet reached the end of its targets.
    self->onFirst = [&](float) {
        log.push_back("self.first@" + std::to_string(frame));
        if (++selfRuns == 2)
            scheduler.unschedule(First, self.get());
        if (frame == 1) {
            scheduler.schedule(First, added.get(), 0, false);
            scheduler.scheduleUpdate(added.get(), 0, false);
        }
    };
    self->onSecond = [&](float) {
        log.push_back("self.second@" + std::to_string(frame));
        // The other target comes later in this same pass, so its run in frame 3 must already be
        // missing.
        if (frame == 3)
            scheduler.unscheduleAllForTarget(other.get());
    };
    other->onFirst = logAs("other.first");
    added->onFirst = logAs("added.first");
    added->onUpdate = logAs("added.update");

    scheduler.schedule(First, self.get(), 0, false);
    scheduler.schedule(Second, self.get(), 0, false);
    scheduler.schedule(First, other.get(), 0, false);
    run(3);

    const std::vector<std::string> expected = {
        "self.first@1", "self.second@1", "other.first@1",
        "added.update@2", "self.first@2", "self.second@2", "other.first@2", "added.first@2",
        "added.update@3", "self.second@3", "added.first@3",
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(scheduler.isScheduled(First, self.get()));
    EXPECT_TRUE(scheduler.isScheduled(Second, self.get()));
    EXPECT_FALSE(scheduler.isScheduled(First, other.get()));
}

TEST_F(SchedulerTest, UnschedulingItsOwnTargetStopsTheRestOfItsTimersAtOnce)
{
    auto probe = makeProbe();
    auto bystander = makeProbe();
    // Drops the update along with both timers. The update still shows once because updates run
    // ahead of timers in a frame; the second timer, next in line, must not run any more.
    probe->onFirst = [&](float) {
        log.push_back("first");
        scheduler.unscheduleAllForTarget(probe.get());
    };
    probe->onSecond = logAs("second");
    probe->onUpdate = logAs("update");
    bystander->onFirst = [&](float) {
        log.push_back("bystander");
        scheduler.unscheduleAll();
    };
    scheduler.scheduleUpdate(probe.get(), 0, false);
    scheduler.schedule(First, probe.get(), 0, false);
    scheduler.schedule(Second, probe.get(), 0, false);
    scheduler.schedule(First, bystander.get(), 0, false);
    scheduler.schedule(Second, bystander.get(), 0, false);
    run(2);

    EXPECT_EQ(log, (std::vector<std::string>{"update@1", "first", "bystander"}));
    // Only the test's own reference is left, so the scheduler has let go of targets that were
    // emptied during their own callbacks.
    EXPECT_EQ(probe->referenceCount(), 1u);
    EXPECT_EQ(bystander->referenceCount(), 1u);
}

TEST_F(SchedulerTest, ReschedulingKeepsTheAccumulatedTimeAndTakesTheNewInterval)
{
    auto probe = makeProbe();
    std::vector<int> firing;
    std::vector<float> passed;
    probe->onFirst = [&](float dt) {
        firing.push_back(frame);
        passed.push_back(dt);
    };
    scheduler.schedule(First, probe.get(), 0.1f, false);
    run(3);
    // Three frames are already counted, so at 0.06 the timer is due on the very next frame.
    scheduler.schedule(First, probe.get(), 0.06f, false);
    // Frame 4 brings the count to 0.0667, past 0.06. The count then restarts from zero, and 0.06
    // again takes four frames, which gives frame 8.
    run(5);
    EXPECT_EQ(firing, (std::vector<int>{4, 8}));
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_NEAR(passed[0], 4 * Frame, 1e-5);
    EXPECT_NEAR(passed[1], 4 * Frame, 1e-5);
}

TEST_F(SchedulerTest, ReschedulingKeepsTheTimersPlaceInTheOrder)
{
    auto probe = makeProbe();
    probe->onFirst = logAs("first");
    probe->onSecond = logAs("second");
    scheduler.schedule(First, probe.get(), 0.1f, false);
    scheduler.schedule(Second, probe.get(), 0.1f, false);
    run(2);
    // Scheduling a registered selector again updates it in place. Were it removed and appended, it
    // would run behind the second timer and lose its two counted frames, firing in frame 8 instead
    // of 6.
    scheduler.schedule(First, probe.get(), 0.1f, false);
    run(4);
    EXPECT_EQ(log, (std::vector<std::string>{"first@6", "second@6"}));
}

TEST_F(SchedulerTest, TimerScheduledAgainFromItsOwnRunStartsAfresh)
{
    auto probe = makeProbe();
    std::vector<int> firing;
    probe->onFirst = [&](float) {
        firing.push_back(frame);
        // A count-down that shortens its tick restarts the schedule at the new interval.
        scheduler.unschedule(First, probe.get());
        scheduler.schedule(First, probe.get(), 0.05f, false);
    };
    // A one-shot that runs in frame 1. Finishing it must not remove the timer its hook has just
    // put in its place. The new timer does not count the current frame: 0.05 is three frames, 2 to
    // 4, hence runs in 4 and 7.
    scheduler.schedule(First, probe.get(), 0, 0, 0, false);
    run(8);
    EXPECT_EQ(firing, (std::vector<int>{1, 4, 7}));
}

TEST_F(SchedulerTest, PausedTargetSkipsAndDoesNotCatchUpOnResume)
{
    auto probe = makeProbe();
    std::vector<float> passed;
    int updates = 0;
    probe->onFirst = [&](float dt) {
        log.push_back("first@" + std::to_string(frame));
        passed.push_back(dt);
    };
    probe->onUpdate = [&](float) { ++updates; };
    scheduler.schedule(First, probe.get(), 0.1f, false);
    scheduler.scheduleUpdate(probe.get(), 0, false);
    run(3);
    // The three frames counted so far are kept and the 60 paused ones are not added. Three more
    // after resuming make 6 frames in all, so the run comes in frame 66 with a dt of 0.1.
    scheduler.pauseTarget(probe.get());
    EXPECT_TRUE(scheduler.isTargetPaused(probe.get()));
    run(60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(updates, 3);

    scheduler.resumeTarget(probe.get());
    run(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first@66"}));
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0], 6 * Frame, 1e-5);
    EXPECT_EQ(updates, 6);
}

TEST_F(SchedulerTest, PausedFlagAppliesToATargetMetForTheFirstTime)
{
    auto probe = makeProbe();
    int runs = 0;
    probe->onFirst = [&](float) { ++runs; };
    scheduler.schedule(First, probe.get(), 0, true);
    run(2);
    EXPECT_EQ(runs, 0);
    scheduler.resumeTarget(probe.get());
    // The target is already known and running, so the paused flag of this second registration is
    // ignored and the first timer keeps firing.
    scheduler.schedule(Second, probe.get(), 0, true);
    run(2);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(scheduler.isTargetPaused(probe.get()));
}

TEST_F(SchedulerTest, WakeFromAnotherThreadResumesOnTheNextTick)
{
    auto dispatcher = makeProbe();
    std::mutex queueMutex;
    int queued = 0;
    int delivered = 0;
    // Like a reply dispatcher: drain under the lock and pause itself before letting go of it.
    dispatcher->onFirst = [&](float) {
        std::lock_guard<std::mutex> lock(queueMutex);
        delivered += queued;
        queued = 0;
        scheduler.pauseTarget(dispatcher.get());
    };
    scheduler.schedule(First, dispatcher.get(), 0, true);
    run(2);
    EXPECT_EQ(delivered, 0);

    constexpr int Produced = 2000;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < Produced; ++i) {
            {
                std::lock_guard<std::mutex> lock(queueMutex);
                ++queued;
            }
            // Must follow the increment. A wake sent first could be used up on an empty queue, and
            // the dispatcher would pause again with the new item left waiting.
            scheduler.wakeTarget(dispatcher.get());
        }
        done = true;
    });
    while (!done)
        scheduler.tick(Frame);
    // After the join no further wake can arrive, so the ticks below pick up the last one and the
    // dispatcher ends paused by its own hand.
    producer.join();
    scheduler.tick(Frame);
    scheduler.tick(Frame);
    EXPECT_EQ(delivered, Produced);
    EXPECT_TRUE(scheduler.isTargetPaused(dispatcher.get()));
}

TEST_F(SchedulerTest, WakeQueuedForADroppedTargetIsForgotten)
{
    auto probe = makeProbe();
    int runs = 0;
    probe->onFirst = [&](float) { ++runs; };
    scheduler.schedule(First, probe.get(), 0, true);
    scheduler.wakeTarget(probe.get());
    // This was the only registration, so the target is dropped and its pending wake with it.
    // Otherwise the wake would resume the new registration, which asks to start paused.
    scheduler.unschedule(First, probe.get());
    scheduler.schedule(First, probe.get(), 0, true);
    run(2);
    EXPECT_EQ(runs, 0);
    scheduler.wakeTarget(probe.get());
    run(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, TargetLivesUntilItsLastRegistrationGoes)
{
    bool deleted = false;
    auto* probe = new Probe;
    probe->deleted = &deleted;
    scheduler.schedule(First, probe, 0, false);
    scheduler.scheduleUpdate(probe, 0, false);
    // One reference from new and one from the scheduler, which takes a single reference per target
    // however many registrations it has.
    EXPECT_EQ(probe->referenceCount(), 2u);
    probe->release();
    scheduler.unschedule(First, probe);
    EXPECT_FALSE(deleted);

    // The last registration goes inside the target's own callback: it must outlive the tick.
    bool aliveAfterUnschedule = false;
    // The running std::function is a member of the probe, so freeing the probe inside this call
    // would destroy the code's own captures. The scheduler therefore keeps its reference until the
    // tick is over.
    probe->onUpdate = [&](float) {
        scheduler.unscheduleUpdate(probe);
        // The flag is tested first so that the count is not read from a destroyed probe.
        aliveAfterUnschedule = !deleted && probe->referenceCount() == 1;
    };
    run(1);
    EXPECT_TRUE(aliveAfterUnschedule);
    EXPECT_TRUE(deleted);
}

TEST_F(SchedulerTest, TargetsEmptiedInOneTickAreReleasedInTheOrderFirstScheduled)
{
    std::vector<std::string> deleted;
    Probe* targets[3] = {};
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        targets[i] = new Probe;
        targets[i]->onDelete = [&deleted, name = names[i]] { deleted.push_back(name); };
        scheduler.schedule(First, targets[i], 1, false);
        targets[i]->release();
    }
    auto dropper = makeProbe();
    dropper->onFirst = [&](float) {
        // Dropped as c, a, b but destroyed as a, b, c, and not before the callback has returned.
        for (int i : {2, 0, 1})
            scheduler.unschedule(First, targets[i]);
        EXPECT_TRUE(deleted.empty());
    };
    scheduler.schedule(First, dropper.get(), 0, false);
    run(1);
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SchedulerTest, TargetScheduledAgainKeepsItsPlaceOnlyWithinTheTickThatEmptiedIt)
{
    auto dropper = makeProbe();
    auto kept = makeProbe();
    auto moved = makeProbe();
    auto last = makeProbe();
    kept->onFirst = logAs("kept");
    moved->onFirst = logAs("moved");
    last->onFirst = logAs("last");
    dropper->onFirst = [&](float) {
        if (frame != 1)
            return;
        // Emptied and filled again within one tick, the target keeps its slot ahead of the last
        // one, though its new timer waits for frame 2. The moved target stays empty until the tick
        // ends, loses its slot, and is appended when scheduled again afterwards.
        scheduler.unschedule(First, kept.get());
        scheduler.schedule(First, kept.get(), 0, false);
        scheduler.unschedule(First, moved.get());
    };
    for (Probe* probe : {dropper.get(), kept.get(), moved.get(), last.get()})
        scheduler.schedule(First, probe, 0, false);
    run(1);
    scheduler.schedule(First, moved.get(), 0, false);
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"last@1", "kept@2", "last@2", "moved@2"}));
}

TEST_F(SchedulerTest, TargetDroppedBetweenTicksLeavesTheOthersInOrderAndStartsAfresh)
{
    auto a = makeProbe();
    auto b = makeProbe();
    auto c = makeProbe();
    auto d = makeProbe();
    a->onFirst = logAs("a");
    b->onFirst = logAs("b");
    c->onFirst = logAs("c");
    d->onFirst = logAs("d");
    scheduler.schedule(First, a.get(), 0, false);
    scheduler.schedule(First, b.get(), 0, false);
    scheduler.schedule(First, c.get(), 0, false);
    scheduler.unschedule(First, b.get());
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "c@1"}));

    // The first and the last go, one of them paused; the targets that come next start unpaused.
    log.clear();
    scheduler.pauseTarget(a.get());
    // The pause belongs to the registration and goes with it, so this target runs in frame 2 when
    // scheduled again, now behind the other two.
    scheduler.unschedule(First, a.get());
    scheduler.unschedule(First, c.get());
    scheduler.schedule(First, b.get(), 0, false);
    scheduler.schedule(First, d.get(), 0, false);
    scheduler.schedule(First, a.get(), 0, false);
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b@2", "d@2", "a@2"}));
    EXPECT_EQ(a->referenceCount(), 2u);
    EXPECT_EQ(c->referenceCount(), 1u);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesItsTargets)
{
    // Declared outside the block because the probe writes to it when the scheduler is destroyed at
    // the block's end.
    bool deleted = false;
    {
        Scheduler local;
        auto* probe = new Probe;
        probe->deleted = &deleted;
        local.schedule(First, probe, 1, false);
        probe->release();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(SchedulerTest, BadInputIsLoggedAndHarmless)
{
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    auto probe = makeProbe();
    int runs = 0;
    probe->onFirst = [&](float) { ++runs; };
    scheduler.schedule(First, nullptr, 0, false);
    scheduler.schedule(nullptr, probe.get(), 0, false);
    scheduler.scheduleUpdate(nullptr, 0, false);
    scheduler.schedule(First, probe.get(), 0.1f, false);
    // Neither bad step may reach the timer's count: NaN would make every later comparison false,
    // and -1 would set it back a whole second. The single run after six good frames shows that the
    // count was untouched.
    scheduler.tick(std::nanf(""));
    scheduler.tick(-1);
    run(6);
    // The sink refers to the local list of lines, so it has to be replaced before that list goes
    // away.
    eng::setLogSink(std::move(previous));

    EXPECT_EQ(runs, 1);
    // One line for each of the three rejected registrations and the two rejected ticks.
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_EQ(probe->referenceCount(), 2u);
}

} // namespace
