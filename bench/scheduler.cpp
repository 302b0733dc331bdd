#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Scheduler.h"

namespace {

class Counter : public eng::Object {
public:
    void tick(float dt) { elapsed += dt; }
    void shot(float) { ++shots; }
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0;
    int shots = 0;
};

constexpr int Targets = 1000;

// 1,000 targets, each with one timer and one per-frame update.
std::vector<Counter*> scheduleTargets(eng::Scheduler& scheduler, float interval)
{
    std::vector<Counter*> counters;
    for (int i = 0; i < Targets; ++i) {
        auto* counter = new Counter;
        scheduler.schedule(eng::selector(&Counter::tick), counter, interval, false);
        scheduler.scheduleUpdate(counter, i % 3 - 1, false);
        counters.push_back(counter);
    }
    return counters;
}

void unscheduleTargets(eng::Scheduler& scheduler, const std::vector<Counter*>& counters)
{
    benchmark::DoNotOptimize(counters.front()->elapsed);
    scheduler.unscheduleAll();
    for (Counter* counter : counters)
        counter->release();
}

// One iteration is one frame.
void tickFrames(benchmark::State& state, float interval)
{
    eng::Scheduler scheduler;
    const std::vector<Counter*> counters = scheduleTargets(scheduler, interval);
    for (auto _ : state)
        scheduler.tick(1.0f / 60);
    unscheduleTargets(scheduler, counters);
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

// As above with waiting timers, and every frame ten targets get a one-shot timer that ends
// during the tick, as the walks and attacks of a battle do: the tidy after such a tick among
// many targets that lost nothing.
void BM_TickWithTenOneShotsEnding(benchmark::State& state)
{
    constexpr int Shots = 10;
    eng::Scheduler scheduler;
    const std::vector<Counter*> counters = scheduleTargets(scheduler, 10);
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < Shots; ++i)
            scheduler.schedule(eng::selector(&Counter::shot), counters[(next + i) % Targets], 0, 0, 0, false);
        next = (next + Shots) % Targets;
        scheduler.tick(1.0f / 60);
    }
    benchmark::DoNotOptimize(counters.front()->shots);
    unscheduleTargets(scheduler, counters);
}
BENCHMARK(BM_TickWithTenOneShotsEnding);

} // namespace

BENCHMARK_MAIN();
