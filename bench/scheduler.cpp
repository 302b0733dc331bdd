#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Scheduler.h"

namespace {

class Counter : public eng::Object {
public:
    void tick(float dt) { elapsed += dt; }
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0;
};

constexpr int Targets = 1000;

// 1,000 targets, each with one timer and one per-frame update; one iteration is one frame.
void tickFrames(benchmark::State& state, float interval)
{
    eng::Scheduler scheduler;
    std::vector<Counter*> counters;
    for (int i = 0; i < Targets; ++i) {
        auto* counter = new Counter;
        scheduler.schedule(eng::selector(&Counter::tick), counter, interval, false);
        scheduler.scheduleUpdate(counter, i % 3 - 1, false);
        counters.push_back(counter);
    }
    for (auto _ : state)
        scheduler.tick(1.0f / 60);
    benchmark::DoNotOptimize(counters.front()->elapsed);
    scheduler.unscheduleAll();
    for (Counter* counter : counters)
        counter->release();
}

void BM_TickTimersFiringEveryFrame(benchmark::State& state)
{
    tickFrames(state, 0);
}
BENCHMARK(BM_TickTimersFiringEveryFrame);

void BM_TickTimersWaiting(benchmark::State& state)
{
    tickFrames(state, 10);
}
BENCHMARK(BM_TickTimersWaiting);

} // namespace

BENCHMARK_MAIN();
