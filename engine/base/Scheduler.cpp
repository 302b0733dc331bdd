#include "engine/base/Scheduler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Prefetch.h"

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

// A removed timer's first frame: never reached, so the one frame test skips it too.
constexpr unsigned long long RemovedFrame = ULLONG_MAX;

// What a run takes off a timer that does not carry time over: all of it.
constexpr double NoCarry = std::numeric_limits<double>::infinity();

} // namespace

struct Scheduler::Timer {
    // The three fields the per-frame test reads come first, next to each other.
    // The first frame whose time counts: a timer made during a tick starts with the next one.
    unsigned long long firstFrame;
    double elapsed = 0;
    double due;  // the delay while the first run waits for it, else the interval
    ScheduleSelector selector;
    // A run takes this much off the time counted and keeps the rest: the delay while the first
    // run waits for it, else infinity, which leaves 0; a run thus needs no branch on its kind.
    double carried;
    double interval;
    unsigned long long runs = 0;
    unsigned long long runLimit;  // the runs allowed in all; never reached when repeating forever

    Timer(ScheduleSelector selector, float interval, float delay, unsigned repeat,
          unsigned long long firstFrame)
        : firstFrame(firstFrame), selector(selector)
    {
        setTimes(interval, delay, repeat);
    }

    // Adds the frame's time if the timer counts in this frame; true when it is then due.
    bool countFrame(unsigned long long frame, double dt)
    {
        if (firstFrame > frame)
            return false;
        elapsed += dt;
        return !(elapsed + DueTolerance < due);
    }

    // Starts a run of a due timer: returns the time it waited and keeps counting from the rest.
    float startRun()
    {
        const float passed = static_cast<float>(elapsed);
        elapsed = std::max(0.0, elapsed - carried);
        carried = NoCarry;
        ++runs;
        due = interval;
        return passed;
    }

    bool ranOut() const { return runs >= runLimit; }

    bool removed() const { return firstFrame == RemovedFrame; }
    void remove() { firstFrame = RemovedFrame; }

    void setTimes(float newInterval, float newDelay, unsigned newRepeat)
    {
        interval = nonNegative(newInterval);
        const float delay = nonNegative(newDelay);
        const bool waitingForDelay = runs == 0 && delay > 0;
        carried = waitingForDelay ? delay : NoCarry;
        due = waitingForDelay ? delay : interval;
        runLimit = newRepeat == RepeatForever ? ULLONG_MAX : newRepeat + 1ULL;
    }
};

struct Scheduler::Entry {
    Object* target = nullptr;
    Entry* previous = nullptr;  // in the order targets were first scheduled
    Entry* next = nullptr;
    unsigned long long rank = 0;  // grows along that order
    bool paused = false;
    bool hasUpdate = false;
    bool touched = false;  // lost a timer or its update during this tick; listed in touched_
    std::vector<Timer> timers;

    Timer* liveTimer(ScheduleSelector selector)
    {
        for (Timer& timer : timers) {
            if (!timer.removed() && timer.selector == selector)
                return &timer;
        }
        return nullptr;
    }

    bool isEmpty() const
    {
        if (hasUpdate)
            return false;
        return std::all_of(timers.begin(), timers.end(),
                           [](const Timer& timer) { return timer.removed(); });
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
        timer->setTimes(interval, delay, repeat);
        return;
    }
    entry.timers.emplace_back(selector, interval, delay, repeat, frame_ + 1);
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
            timer.remove();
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
        for (Entry* entry = first_; entry; entry = entry->next) {
            for (Timer& timer : entry->timers)
                timer.remove();
            entry->hasUpdate = false;
            noteRemovalDuringTick(*entry);
        }
        for (auto* list : {&updates_, &addedUpdates_}) {
            for (UpdateEntry& update : *list)
                update.removed = true;
        }
        updateRemovedDuringTick_ = true;
        return;
    }
    std::vector<Object*> released;
    for (Entry* entry = first_; entry; entry = entry->next) {
        released.push_back(entry->target);
        entry->timers.clear();
        spareEntries_.push_back(entry);
    }
    first_ = nullptr;
    last_ = nullptr;
    entryIndex_.clear();
    updates_.clear();
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        wakes_.clear();
        wakePending_.store(false, std::memory_order_relaxed);
    }
    // Releasing may delete targets whose destructors call back in; the scheduler is already empty.
    for (Object* target : released)
        target->release();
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
    if (spareEntries_.empty()) {
        entryStore_.push_back(std::make_unique<Entry>());
        spareEntries_.push_back(entryStore_.back().get());
    }
    Entry& entry = *spareEntries_.back();
    spareEntries_.pop_back();
    entry.target = target;
    entry.previous = last_;
    entry.next = nullptr;
    entry.rank = nextRank_++;
    entry.paused = paused;
    entry.hasUpdate = false;
    entry.touched = false;
    (last_ ? last_->next : first_) = &entry;
    last_ = &entry;
    target->retain();
    entryIndex_.emplace(target, &entry);
    return entry;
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
    // Entries and timers may be appended by callbacks; nothing is freed during the pass.
    const unsigned long long frame = frame_;
    const double step = dt;
    for (Entry* entry = first_; entry; entry = entry->next) {
        // Entries, their timers and their targets lie apart in memory and have mostly left the
        // cache since the last frame: what the next entries need is fetched while this one runs.
        if (const Entry* next = entry->next) {
            prefetch(next->next);
            prefetch(next->timers.data());
            prefetch(next->target);
        }
        if (entry->paused)
            continue;
        Timer* timer = entry->timers.data();
        Timer* end = timer + entry->timers.size();
        for (; timer != end; ++timer) {
            if (!timer->countFrame(frame, step))
                continue;
            const std::ptrdiff_t index = timer - entry->timers.data();
            const float passed = timer->startRun();
            const ScheduleSelector selector = timer->selector;
            // The last run is unscheduled before it is called, so the callback may schedule
            // itself anew.
            if (timer->ranOut())
                removeTimer(*entry, *timer);
            (entry->target->*selector)(passed);
            // Only a callback can pause the target or add timers, which may move them all.
            if (entry->paused)
                break;
            timer = entry->timers.data() + index;
            end = entry->timers.data() + entry->timers.size();
        }
    }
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
        timer.remove();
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
        updateRemovedDuringTick_ = true;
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
    Object* target = retire(entry);
    forgetWakes(target);
    target->release();
}

void Scheduler::noteRemovalDuringTick(Entry& entry)
{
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
    if (updateRemovedDuringTick_) {
        updateRemovedDuringTick_ = false;
        std::erase_if(updates_, [](const UpdateEntry& update) { return update.removed; });
    }
    if (touched_.empty())
        return;

    // Only the entries that lost something can hold removed timers or have become empty.
    // The touched list itself then holds the empty ones, keeping its storage for the next tick.
    std::size_t emptied = 0;
    for (Entry* entry : touched_) {
        entry->touched = false;
        std::erase_if(entry->timers, [](const Timer& timer) { return timer.removed(); });
        if (entry->isEmpty())
            touched_[emptied++] = entry;
    }
    touched_.resize(emptied);
    if (touched_.empty())
        return;
    // Empty entries go in the order of the entries, which is the order their targets are released.
    std::sort(touched_.begin(), touched_.end(),
              [](const Entry* a, const Entry* b) { return a->rank < b->rank; });
    for (Entry* entry : touched_)
        releasedTargets_.push_back(retire(*entry));
    touched_.clear();
    // Only now, with the scheduler consistent again, may a release delete a target. Nothing
    // that a release can call ticks, so the list is not refilled meanwhile.
    for (Object* target : releasedTargets_) {
        forgetWakes(target);
        target->release();
    }
    releasedTargets_.clear();
}

Object* Scheduler::retire(Entry& entry)
{
    entryIndex_.erase(entry.target);
    (entry.previous ? entry.previous->next : first_) = entry.next;
    (entry.next ? entry.next->previous : last_) = entry.previous;
    entry.timers.clear();
    spareEntries_.push_back(&entry);
    return entry.target;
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
