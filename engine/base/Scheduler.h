#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Selectors.h"

namespace eng {

class Object;

// Runs per-frame updates and interval timers on the main thread, ticked once per frame by
// the director. It retains every target it holds until the target's last registration goes.
//
// Timer rule: a timer fires at most once per frame, on the first tick where the time
// accumulated since it was scheduled (or since its last firing) reaches its delay (first
// firing) or interval (later firings); the callback receives that accumulated time as dt.
// The count restarts at 0 after an interval firing; after the delay firing the overshoot is
// carried into the first interval. An interval of 0 fires on every tick. A timer scheduled
// during a tick first counts time from the next tick. Repeat n means n + 1 runs in all.
class Scheduler {
public:
    static constexpr unsigned RepeatForever = 0xffffffffu;
    // Priority of updates scheduled by nodes and objects that do not choose one.
    static constexpr int DefaultPriority = 0;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling a selector the target already has keeps it and takes the new interval
    // (repeat and delay too); its accumulated time is kept.
    void schedule(ScheduleSelector selector, Object* target, float interval, unsigned repeat,
                  float delay, bool paused);
    void schedule(ScheduleSelector selector, Object* target, float interval, bool paused);
    void unschedule(ScheduleSelector selector, Object* target);
    bool isScheduled(ScheduleSelector selector, Object* target) const;

    // target->update(dt) every tick, lower priority first; ties in the order scheduled.
    void scheduleUpdate(Object* target, int priority, bool paused);
    void unscheduleUpdate(Object* target);

    void unscheduleAllForTarget(Object* target);
    void unscheduleAll();

    // Pausing keeps a target's registrations but skips them; resuming does not catch up.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // Safe from any thread: the target is resumed at the start of the next tick.
    void wakeTarget(Object* target);

    // One frame: pending wakes, then updates by priority, then timers (targets in the order
    // they were first scheduled, a target's timers in the order scheduled).
    void tick(float dt);

private:
    struct Timer;
    struct Entry;
    struct UpdateEntry;

    Entry* findEntry(const Object* target) const;
    Entry& entryFor(Object* target, bool paused);
    void applyWakes();
    void runUpdates(float dt);
    void runTimers(float dt);
    // After every update of the same priority, so ties keep the order scheduled.
    static void insertByPriority(std::vector<UpdateEntry>& updates, const UpdateEntry& update);
    void removeTimer(Entry& entry, Timer& timer);
    void removeUpdate(Entry& entry);
    // Drops the entry if nothing is left in it; during a tick that waits for the end of it.
    void dropIfEmpty(Entry& entry);
    // Lists the entry for the tidy at the end of the tick.
    void noteRemovalDuringTick(Entry& entry);
    void dropEmptyEntries();
    // Takes the entry out of the order and the index and keeps it for reuse; the caller still
    // has to release the target it returns.
    Object* retire(Entry& entry);
    void forgetWakes(const Object* target);

    // The entries in the order their targets were first scheduled, linked through each entry
    // so that one leaves in constant time.
    Entry* first_ = nullptr;
    Entry* last_ = nullptr;
    unsigned long long nextRank_ = 0;
    std::unordered_map<const Object*, Entry*> entryIndex_;
    // Every entry ever made; those out of use wait in spareEntries_ with their timer storage.
    std::vector<std::unique_ptr<Entry>> entryStore_;
    std::vector<Entry*> spareEntries_;
    std::vector<UpdateEntry> updates_;                  // by priority, ties in order scheduled
    std::vector<UpdateEntry> addedUpdates_;             // scheduled during a tick, merged after it
    std::vector<Entry*> touched_;                       // lost something during this tick, each once
    std::vector<Object*> releasedTargets_;              // let go of at the end of the tick
    unsigned long long frame_ = 0;
    bool ticking_ = false;
    bool updateRemovedDuringTick_ = false;

    mutable std::mutex wakeMutex_;
    std::vector<Object*> wakes_;
    std::atomic<bool> wakePending_{false};
};

} // namespace eng
