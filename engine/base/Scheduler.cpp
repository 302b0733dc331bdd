#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Object.h"

namespace eng {

namespace {

// Frame times are sums of float steps; this slack, far below a frame, keeps a timer whose
// interval is a whole number of frames from slipping one frame on rounding.
constexpr double DueTolerance = 1e-6;

// Negative and NaN times are caller mistakes; they count as 0 so no timer is poisoned.
float nonNegative(float seconds)
{
    return seconds > 0 ? seconds : 0.0f;
}

} // namespace

struct Scheduler::Timer {
    ScheduleSelector selector;
    float interval;
    float delay;
    unsigned repeat;
    double elapsed = 0;
    unsigned long long runs = 0;
    // The first frame whose time counts: a timer made during a tick starts with the next one.
    unsigned long long firstFrame = 0;
    bool removed = false;
};

struct Scheduler::Entry {
    Object* target;
    bool paused;
    bool hasUpdate = false;
    bool touched = false;  // lost a timer or its update during this tick; listed in touched_
    std::vector<Timer> timers;

    Timer* liveTimer(ScheduleSelector selector)
    {
        for (Timer& timer : timers) {
            if (!timer.removed && timer.selector == selector)
                return &timer;
        }
        return nullptr;
    }

    bool isEmpty() const
    {
        if (hasUpdate)
            return false;
        return std::none_of(timers.begin(), timers.end(),
                            [](const Timer& timer) { return !timer.removed; });
    }
};

struct Scheduler::UpdateEntry {
    Entry* entry;
    int priority;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
}

void Scheduler::schedule(ScheduleSelector selector, Object* target, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !selector) {
        logError("Scheduler: schedule without a target or a selector is ignored");
        return;
    }
    Entry& entry = entryFor(target, paused);
    if (Timer* timer = entry.liveTimer(selector)) {
        timer->interval = nonNegative(interval);
        timer->delay = nonNegative(delay);
        timer->repeat = repeat;
        return;
    }
    Timer timer{selector, nonNegative(interval), nonNegative(delay), repeat};
    timer.firstFrame = frame_ + 1;
    entry.timers.push_back(timer);
}

void Scheduler::schedule(ScheduleSelector selector, Object* target, float interval, bool paused)
{
    schedule(selector, target, interval, RepeatForever, 0.0f, paused);
}

void Scheduler::unschedule(ScheduleSelector selector, Object* target)
{
    Entry* entry = findEntry(target);
    if (!entry)
        return;
    if (Timer* timer = entry->liveTimer(selector)) {
        removeTimer(*entry, *timer);
        dropIfEmpty(*entry);
    }
}

bool Scheduler::isScheduled(ScheduleSelector selector, Object* target) const
{
    Entry* entry = findEntry(target);
    return entry && entry->liveTimer(selector);
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused)
{
    if (!target) {
        logError("Scheduler: scheduleUpdate without a target is ignored");
        return;
    }
    Entry& entry = entryFor(target, paused);
    if (entry.hasUpdate)
        return;
    entry.hasUpdate = true;
    const UpdateEntry update{&entry, priority};
    // The running pass must not see its list reordered, so late arrivals wait for the next tick.
    if (ticking_)
        addedUpdates_.push_back(update);
    else
        insertByPriority(updates_, update);
}

void Scheduler::unscheduleUpdate(Object* target)
{
    Entry* entry = findEntry(target);
    if (!entry || !entry->hasUpdate)
        return;
    removeUpdate(*entry);
    dropIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(Object* target)
{
    Entry* entry = findEntry(target);
    if (!entry)
        return;
    if (ticking_) {
        for (Timer& timer : entry->timers)
            timer.removed = true;
        noteRemovalDuringTick(*entry);
    } else {
        entry->timers.clear();
    }
    if (entry->hasUpdate)
        removeUpdate(*entry);
    dropIfEmpty(*entry);
}

void Scheduler::unscheduleAll()
{
    if (ticking_) {
        for (const auto& entry : entries_) {
            for (Timer& timer : entry->timers)
                timer.removed = true;
            entry->hasUpdate = false;
            noteRemovalDuringTick(*entry);
        }
        for (auto* list : {&updates_, &addedUpdates_}) {
            for (UpdateEntry& update : *list)
                update.removed = true;
        }
        removedDuringTick_ = true;
        return;
    }
    std::vector<std::unique_ptr<Entry>> dropped;
    dropped.swap(entries_);
    entryIndex_.clear();
    updates_.clear();
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        wakes_.clear();
        wakePending_.store(false, std::memory_order_relaxed);
    }
    // Releasing may delete targets whose destructors call back in; the scheduler is already empty.
    for (const auto& entry : dropped)
        entry->target->release();
}

void Scheduler::pauseTarget(Object* target)
{
    if (Entry* entry = findEntry(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(Object* target)
{
    if (Entry* entry = findEntry(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(Object* target) const
{
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::wakeTarget(Object* target)
{
    std::lock_guard<std::mutex> lock(wakeMutex_);
    wakes_.push_back(target);
    wakePending_.store(true, std::memory_order_release);
}

void Scheduler::tick(float dt)
{
    if (!(dt >= 0)) {
        logWarning("Scheduler: frame time %f counted as 0", static_cast<double>(dt));
        dt = 0;
    }
    ++frame_;
    applyWakes();
    ticking_ = true;
    runUpdates(dt);
    runTimers(dt);
    ticking_ = false;
    dropEmptyEntries();
}

Scheduler::Entry* Scheduler::findEntry(const Object* target) const
{
    const auto found = entryIndex_.find(target);
    return found == entryIndex_.end() ? nullptr : found->second;
}

// The paused flag only applies to a target met for the first time; a known target keeps its state.
Scheduler::Entry& Scheduler::entryFor(Object* target, bool paused)
{
    if (Entry* entry = findEntry(target))
        return *entry;
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    entryIndex_.emplace(target, raw);
    return *raw;
}

void Scheduler::applyWakes()
{
    // The flag keeps the common frame free of the lock.
    if (!wakePending_.load(std::memory_order_acquire))
        return;
    std::vector<Object*> woken;
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        woken.swap(wakes_);
        wakePending_.store(false, std::memory_order_relaxed);
    }
    for (Object* target : woken)
        resumeTarget(target);
}

void Scheduler::runUpdates(float dt)
{
    // Updates scheduled meanwhile wait in addedUpdates_, so this list only changes in place.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& update = updates_[i];
        if (update.removed || update.entry->paused)
            continue;
        update.entry->target->update(dt);
    }
}

void Scheduler::runTimers(float dt)
{
    // Entries and timers may be appended by callbacks; indices stay valid, nothing is freed.
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        Entry& entry = *entries_[e];
        for (std::size_t i = 0; i < entry.timers.size() && !entry.paused; ++i)
            stepTimer(entry, i, dt);
    }
}

void Scheduler::stepTimer(Entry& entry, std::size_t index, float dt)
{
    Timer& timer = entry.timers[index];
    if (timer.removed || timer.firstFrame > frame_)
        return;
    timer.elapsed += dt;
    const bool waitingForDelay = timer.runs == 0 && timer.delay > 0;
    const double due = waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed + DueTolerance < due)
        return;

    const float passed = static_cast<float>(timer.elapsed);
    timer.elapsed = waitingForDelay ? std::max(0.0, timer.elapsed - timer.delay) : 0.0;
    ++timer.runs;
    const ScheduleSelector selector = timer.selector;
    // The last run is unscheduled before it is called, so the callback may schedule itself anew.
    if (timer.repeat != RepeatForever && timer.runs > timer.repeat)
        removeTimer(entry, timer);
    (entry.target->*selector)(passed);
}

void Scheduler::insertByPriority(std::vector<UpdateEntry>& updates, const UpdateEntry& update)
{
    const auto place = std::upper_bound(
        updates.begin(), updates.end(), update,
        [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    updates.insert(place, update);
}

void Scheduler::removeTimer(Entry& entry, Timer& timer)
{
    if (ticking_) {
        timer.removed = true;
        noteRemovalDuringTick(entry);
        return;
    }
    entry.timers.erase(entry.timers.begin() + (&timer - entry.timers.data()));
}

void Scheduler::removeUpdate(Entry& entry)
{
    entry.hasUpdate = false;
    const auto sameEntry = [&entry](const UpdateEntry& update) {
        return update.entry == &entry && !update.removed;
    };
    if (ticking_) {
        for (auto* list : {&updates_, &addedUpdates_}) {
            const auto found = std::find_if(list->begin(), list->end(), sameEntry);
            if (found != list->end())
                found->removed = true;
        }
        noteRemovalDuringTick(entry);
        return;
    }
    const auto found = std::find_if(updates_.begin(), updates_.end(), sameEntry);
    if (found != updates_.end())
        updates_.erase(found);
}

void Scheduler::dropIfEmpty(Entry& entry)
{
    if (!entry.isEmpty())
        return;
    if (ticking_) {
        noteRemovalDuringTick(entry);
        return;
    }
    Object* target = entry.target;
    entryIndex_.erase(target);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&entry](const auto& held) { return held.get() == &entry; });
    entries_.erase(found);
    forgetWakes(target);
    target->release();
}

void Scheduler::noteRemovalDuringTick(Entry& entry)
{
    removedDuringTick_ = true;
    if (entry.touched)
        return;
    entry.touched = true;
    touched_.push_back(&entry);
}

void Scheduler::dropEmptyEntries()
{
    for (const UpdateEntry& update : addedUpdates_) {
        if (!update.removed)
            insertByPriority(updates_, update);
    }
    addedUpdates_.clear();
    if (!removedDuringTick_)
        return;
    removedDuringTick_ = false;

    std::erase_if(updates_, [](const UpdateEntry& update) { return update.removed; });
    // Only the entries that lost something can hold removed timers or have become empty.
    bool anyEmpty = false;
    for (Entry* entry : touched_) {
        entry->touched = false;
        std::erase_if(entry->timers, [](const Timer& timer) { return timer.removed; });
        anyEmpty = anyEmpty || entry->isEmpty();
    }
    touched_.clear();
    if (!anyEmpty)
        return;
    // Empty entries go in the order of entries_, which is the order their targets are released.
    std::vector<Object*> released;
    for (auto& entry : entries_) {
        if (!entry->isEmpty())
            continue;
        entryIndex_.erase(entry->target);
        released.push_back(entry->target);
        entry.reset();
    }
    std::erase_if(entries_, [](const auto& entry) { return !entry; });
    // Only now, with the scheduler consistent again, may a release delete a target.
    for (Object* target : released) {
        forgetWakes(target);
        target->release();
    }
}

// A wake queued for a target that is gone must not resume a later object at the same address.
void Scheduler::forgetWakes(const Object* target)
{
    if (!wakePending_.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(wakeMutex_);
    std::erase(wakes_, target);
}

} // namespace eng
