/*
 * Moves a manual clock through a table of steps, swaps it in and out as the current clock, and
 * compares the real clock with the system. The steps share one clock, so each row expects the
 * total of the rows before it. The log sink and the current clock are global, and the tests put
 * both back when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

namespace {

using eng::Clock;
using eng::ManualClock;

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    struct Step {
        const char* name;
        double advance;   // < 0 or NaN: a refused step
        double setWall;   // NaN: leave the wall clock
        double wall, processor, monotonic;
    };
    const double Keep = std::nan("");
    // An advance moves all three readings, a set only the wall clock: after the wall is set to
    // 500, advancing by 2 gives 502 there but 12 + 1/60 on the other two.
    const Step steps[] = {
        {"one frame", 1.0 / 60, Keep, 1000 + 1.0 / 60, 1.0 / 60, 1.0 / 60},
        {"ten seconds", 10, Keep, 1010 + 1.0 / 60, 10 + 1.0 / 60, 10 + 1.0 / 60},
        {"time of day set back", 0, 500, 500, 10 + 1.0 / 60, 10 + 1.0 / 60},
        {"backwards step refused", -5, Keep, 500, 10 + 1.0 / 60, 10 + 1.0 / 60},
        {"NaN step refused", Keep, Keep, 500, 10 + 1.0 / 60, 10 + 1.0 / 60},
        {"time goes on after the jump", 2, Keep, 502, 12 + 1.0 / 60, 12 + 1.0 / 60},
    };
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors, so the previous sink has to return before
    // this test ends.
    eng::LogSink previous = eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error)
            errors.push_back(line);
    });
    ManualClock clock(1000);
    for (const Step& step : steps) {
        clock.advance(step.advance);
        if (!std::isnan(step.setWall))
            clock.set(step.setWall);
        EXPECT_DOUBLE_EQ(clock.wallSeconds(), step.wall) << step.name;
        EXPECT_DOUBLE_EQ(clock.processorSeconds(), step.processor) << step.name;
        EXPECT_DOUBLE_EQ(clock.monotonicSeconds(), step.monotonic) << step.name;
    }
    eng::setLogSink(std::move(previous));
    // One error for each refused step, the negative one and the NaN one.
    EXPECT_EQ(errors.size(), 2u);
}

TEST(Clock, CurrentClockIsReplaceableAndRestoredByNull)
{
    ManualClock manual(42);
    EXPECT_NE(dynamic_cast<eng::RealClock*>(&Clock::current()), nullptr);
    Clock::setCurrent(&manual);
    EXPECT_EQ(&Clock::current(), &manual);
    EXPECT_DOUBLE_EQ(Clock::current().wallSeconds(), 42);
    // The manual clock is a local, so it must not stay installed after the test.
    Clock::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<eng::RealClock*>(&Clock::current()), nullptr);
}

TEST(Clock, RealClockReadsTheSystem)
{
    const eng::RealClock clock;
    // std::time counts whole seconds, so the two can differ by almost a second even when read
    // together.
    EXPECT_NEAR(clock.wallSeconds(), static_cast<double>(std::time(nullptr)), 2.0);

    const double monotonicStart = clock.monotonicSeconds();
    const double processorStart = clock.processorSeconds();
    EXPECT_GE(processorStart, 0.0);
    // Burn a little processor time; the loop ends as soon as the reading moves.
    volatile unsigned long work = 0;
    // The bound keeps a reading that never moves from hanging the test; the check below fails
    // instead.
    for (unsigned long i = 0; i < 2000000000ul && clock.processorSeconds() == processorStart; ++i)
        work = work + i;
    EXPECT_GT(clock.processorSeconds(), processorStart);
    EXPECT_GE(clock.monotonicSeconds(), monotonicStart);
}

} // namespace
