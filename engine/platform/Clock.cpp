/*
 * Keeps one process-wide pointer to the clock in use and implements the clocks it can point to.
 * Readers go through an atomic pointer that starts at the static real clock and falls back to it
 * on null, so current() always has an object to return. The real clock converts standard library
 * times to seconds, while the manual one holds three atomics that advance() moves by the same
 * step.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/Log.h"

namespace eng {

namespace {

RealClock realClock;
std::atomic<Clock*> currentClock{&realClock};

} // namespace

Clock& Clock::current()
{
    return *currentClock.load(std::memory_order_acquire);
}

void Clock::setCurrent(Clock* clock)
{
    currentClock.store(clock ? clock : &realClock, std::memory_order_release);
}

double RealClock::wallSeconds() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

double RealClock::processorSeconds() const
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double RealClock::monotonicSeconds() const
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

ManualClock::ManualClock(double wallSeconds) : wall_(wallSeconds) {}

void ManualClock::advance(double seconds)
{
    // Written as a negation because NaN fails every comparison: `seconds < 0` would let it through
    // and turn all three readings into NaN.
    if (!(seconds >= 0)) {
        logError("ManualClock: a step of %f seconds would run the clock backwards; ignored",
                 seconds);
        return;
    }
    wall_.store(wall_.load() + seconds);
    processor_.store(processor_.load() + seconds);
    monotonic_.store(monotonic_.load() + seconds);
}

void ManualClock::set(double wallSeconds)
{
    wall_.store(wallSeconds);
}

} // namespace eng
