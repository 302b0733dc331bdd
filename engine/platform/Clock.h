#pragma once

#include <atomic>

namespace eng {

// Where the engine and the game read the time. The process-wide clock is the real one until a
// test installs its own, so timed behaviour can be stepped without waiting.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the Unix epoch by the device's time of day; it may jump when that is set.
    virtual double wallSeconds() const = 0;
    // Processor time the process has used so far, in seconds.
    virtual double processorSeconds() const = 0;
    // Seconds from an arbitrary start, never going back; the director's frame times come from it.
    virtual double monotonicSeconds() const = 0;

    // Safe from any thread.
    static Clock& current();
    // Installs a clock (not owned; it must outlive its use); null restores the real one.
    static void setCurrent(Clock* clock);
};

// The system's clocks.
class RealClock : public Clock {
public:
    double wallSeconds() const override;
    double processorSeconds() const override;
    double monotonicSeconds() const override;
};

// A clock that only moves when told, for tests. Readings may be taken from any thread.
class ManualClock : public Clock {
public:
    explicit ManualClock(double wallSeconds = 0);

    // Moves all three readings forward; a negative or NaN step is refused with an error.
    void advance(double seconds);
    // Sets the time of day alone, as when the user changes the device's clock.
    void set(double wallSeconds);

    double wallSeconds() const override { return wall_.load(); }
    double processorSeconds() const override { return processor_.load(); }
    double monotonicSeconds() const override { return monotonic_.load(); }

private:
    std::atomic<double> wall_;
    std::atomic<double> processor_{0};
    std::atomic<double> monotonic_{0};
};

} // namespace eng
