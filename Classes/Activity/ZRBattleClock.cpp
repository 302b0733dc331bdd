/*
 * Counts fixed simulation steps in a task the director runs before each one, and derives the
 * fight's time from that count alone. attach() installs the task and release() undoes it; start()
 * only marks the count that steps() subtracts.
 */
#include "Activity/ZRBattleClock.h"

#include "engine/scene/Director.h"

ZRBattleClock::~ZRBattleClock()
{
    release();
}

void ZRBattleClock::attach()
{
    eng::Director* director = eng::Director::getInstance();
    // A repeated attach() must not save the step this clock set itself, or release() would restore
    // that one.
    if (!attached_)
        formerStep_ = director->getFixedSimulationStep();
    attached_ = true;
    director->setFixedSimulationStep(1.0 / StepsPerSecond);
    director->setBeforeStepTask([this] { beginStep(); });
}

void ZRBattleClock::release()
{
    if (!attached_)
        return;
    attached_ = false;
    beforeStep_ = nullptr;
    eng::Director* director = eng::Director::getInstance();
    director->setBeforeStepTask(nullptr);
    director->setFixedSimulationStep(formerStep_);
}

void ZRBattleClock::beginStep()
{
    // The task reads the time between steps; the step itself then counts.
    if (beforeStep_) {
        // Runs a copy, so the task may replace or clear beforeStep_ while it runs.
        const std::function<void()> task = beforeStep_;
        task();
    }
    ++stepsBegun_;
}

void ZRBattleClock::start()
{
    running_ = true;
    startStep_ = stepsBegun_;
}

int64_t ZRBattleClock::steps() const
{
    return running_ ? stepsBegun_ - startStep_ : 0;
}

int64_t ZRBattleClock::microseconds() const
{
    return microsecondsOfSteps(steps());
}

int64_t ZRBattleClock::microsecondsOfSteps(int64_t steps)
{
    return steps * 1000000 / StepsPerSecond;
}

int64_t ZRBattleClock::stepsOfMicroseconds(int64_t microseconds)
{
    if (microseconds <= 0)
        return 0;
    // The most steps s with s x 1,000,000 / 60 (rounded down) at most the microseconds.
    const int64_t seconds = microseconds / 1000000;
    const int64_t rest = microseconds % 1000000;
    // For 16,666 this is (16,667 x 60 - 1) / 1,000,000 = 1; for 16,665 it is 0.
    return seconds * StepsPerSecond + ((rest + 1) * StepsPerSecond - 1) / 1000000;
}
