#pragma once

#include <cstdint>
#include <functional>

// The battle's own clock: whole microseconds of simulated time since the fight began, counted
// in fixed simulation steps of 1/60 s, so a battle and its replay read the same times whatever
// the frame rate and the frame size. Reads 0 before start().
//
// While attached it runs the director in those fixed steps (several in a long frame, none in
// a short one) and counts them itself: between steps it reads the steps run, during a step
// the steps including that one. A task can run before each step (the replay's placements),
// reading the time between steps. release() gives the director back its former step.
class ZRBattleClock {
public:
    static constexpr int StepsPerSecond = 60;

    ZRBattleClock() = default;
    ~ZRBattleClock();
    ZRBattleClock(const ZRBattleClock&) = delete;
    ZRBattleClock& operator=(const ZRBattleClock&) = delete;

    void attach();
    void release();
    // Runs before every simulation step while attached; an empty task removes it.
    void setBeforeStep(std::function<void()> task) { beforeStep_ = std::move(task); }

    // Starts counting from now.
    void start();
    bool isRunning() const { return running_; }
    // The steps counted since start(); 0 before it.
    int64_t steps() const;
    // Those steps in microseconds (rounded down).
    int64_t microseconds() const;
    static int64_t microsecondsOfSteps(int64_t steps);
    // The most steps whose time is no later than the microseconds: for a time read from the
    // clock, the step it was read on.
    static int64_t stepsOfMicroseconds(int64_t microseconds);

private:
    void beginStep();

    bool attached_ = false;
    double formerStep_ = 0;
    bool running_ = false;
    int64_t stepsBegun_ = 0;
    int64_t startStep_ = 0;
    std::function<void()> beforeStep_;
};
