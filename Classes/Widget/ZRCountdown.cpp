/*
 * Keeps a count of seconds and ticks only as often as its text needs. start() schedules the
 * owner's tick; on each tick the label calls subtract(), shows text() and then calls finishTick(),
 * which completes the count, narrows the interval or leaves the timer alone.
 */
#include "Widget/ZRCountdown.h"

#include "Data/ZRTimeConvert.h"
#include "engine/base/Object.h"
#include "engine/scene/Node.h"

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

} // namespace

ZRCountdown::ZRCountdown(const char* nothingLeftText, eng::Node* owner, eng::ScheduleSelector tick)
    : nothingLeftText_(nothingLeftText), owner_(owner), tick_(tick)
{
}

std::string ZRCountdown::convertSecond(int seconds, int length) const
{
    // No unit is taken at zero or without room for one; the label then reads its own text.
    if (seconds == 0 || length < 1)
        return nothingLeftText_;
    return timeConvert(seconds, length);
}

// For 90000 seconds, one day and one hour, length 2 gives 3600 and length 3 gives 60. Below a day,
// 7500 seconds gives 60 at length 2 and 1 at length 3.
int ZRCountdown::calculateDelta(int seconds, int length)
{
    const int days = seconds / SecondsPerDay;
    const int hours = seconds % SecondsPerDay / SecondsPerHour;
    const int minutes = seconds % SecondsPerHour / SecondsPerMinute;
    if (days != 0) {
        switch (length) {
        case 1: return SecondsPerDay;
        case 2: return SecondsPerHour;
        case 3: return SecondsPerMinute;
        default: return 1;
        }
    }
    int delta = 1;
    if (hours != 0) {
        if (length == 1)
            delta = SecondsPerHour;
        else if (length == 2)
            delta = SecondsPerMinute;
    }
    // At length 1, leftover minutes replace the hour step: 7200 seconds gives 3600, but 7500 gives
    // 60.
    if (minutes != 0 && length == 1)
        delta = SecondsPerMinute;
    return delta;
}

// Set the length first: a later change shows in the text, but can only narrow the interval when a
// tick closes. A start at 0 does not complete inside this call; that waits for the first tick.
void ZRCountdown::start(int seconds)
{
    remaining_ = seconds;
    interval_ = calculateDelta(remaining_, length_);
    owner_->schedule(tick_, static_cast<float>(interval_));
}

void ZRCountdown::stop()
{
    owner_->unschedule(tick_);
    // isFinished() now reads true although no completion has run.
    remaining_ = 0;
}

void ZRCountdown::subtract(float dt)
{
    // Written as a negation so that NaN is turned away as well, since every comparison with it is
    // false.
    if (remaining_ <= 0 || !(dt >= 0))
        return;
    // Compared as floats first, so that no step is too large to convert.
    remaining_ = dt >= static_cast<float>(remaining_) ? 0 : remaining_ - static_cast<int>(dt);
}

void ZRCountdown::finishTick()
{
    if (isFinished()) {
        // The timer ends before the completion runs, so a completion that starts a new count keeps
        // its fresh schedule.
        owner_->unschedule(tick_);
        complete();
        return;
    }
    if (shrinkInterval()) {
        owner_->unschedule(tick_);
        owner_->schedule(tick_, static_cast<float>(interval_));
    }
}

bool ZRCountdown::shrinkInterval()
{
    const int delta = calculateDelta(remaining_, length_);
    // At length 1, a count started at 7500 ticks every 60 seconds; on reaching 7200 the fitting
    // step would be 3600, but 60 stays.
    if (delta >= interval_)
        return false;
    interval_ = delta;
    return true;
}

void ZRCountdown::complete() const
{
    if (completeTarget_ && completeSelector_)
        (completeTarget_->*completeSelector_)();
}

void ZRCountdown::setCompleteSelector(eng::Object* target, eng::CallSelector selector)
{
    completeTarget_ = target;
    completeSelector_ = selector;
}
