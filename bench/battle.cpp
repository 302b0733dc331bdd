// Whole battles headless on the town hall 5 base: 150 and 300 mixed troops placed in bursts
// from the troop bar, in fixed steps of 1/60 s, until the base falls, the troops do or the
// 180 simulated seconds are up. Counters: how many times faster
// than real time the battle ran, the slowest step (in wall time, and in the thread's processor
// time, which a loaded machine does not inflate), the path searches and cached decisions,
// and the nodes a battle left alive.
#include <benchmark/benchmark.h>

#include <jansson.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/scene/Node.h"
#include "tests/support/BattleHarness.h"

namespace {

using namespace battle_harness;

void runArmy(benchmark::State& state, const char* armyFile)
{
    const std::string fixtures = ZR_TEST_FIXTURES "/battle_core/";
    json_t* base = loadJson(fixtures + "town_hall_5.json");
    json_t* army = loadJson(fixtures + armyFile);
    if (!base || !army) {
        state.SkipWithError("battle fixtures missing");
        json_decref(base);
        json_decref(army);
        return;
    }
    // The first battle makes what lives for the whole process (pools, shared layers).
    runBattle(*base, *army, ZR_MAP_SCENE_STATE_RAID);
    Outcome last;
    double worstStep = 0;
    double worstStepCpu = 0;
    double slowestRatio = 0;
    long leftAlive = 0;
    for (auto _ : state) {
        const unsigned long nodesBefore = eng::Node::getLiveCount();
        last = runBattle(*base, *army, ZR_MAP_SCENE_STATE_RAID);
        leftAlive = std::max(leftAlive, static_cast<long>(eng::Node::getLiveCount()) - static_cast<long>(nodesBefore));
        worstStep = std::max(worstStep, last.worstStepSeconds);
        worstStepCpu = std::max(worstStepCpu, last.worstStepCpuSeconds);
        const double ratio = static_cast<double>(last.stepsFought) / ZRBattleClock::StepsPerSecond / last.wallSeconds;
        slowestRatio = slowestRatio == 0 ? ratio : std::min(slowestRatio, ratio);
    }
    state.counters["x_real_time"] = slowestRatio;
    state.counters["worst_step_ms"] = worstStep * 1000;
    state.counters["worst_step_cpu_ms"] = worstStepCpu * 1000;
    state.counters["path_searches"] = static_cast<double>(last.pathSearches);
    state.counters["cache_hits"] = static_cast<double>(last.cacheHits);
    state.counters["nodes_left"] = static_cast<double>(leftAlive);
    state.counters["seconds_fought"] = static_cast<double>(last.stepsFought) / ZRBattleClock::StepsPerSecond;
    // Speed work must leave the fight as it was: the hash of everything the battle left.
    char label[32];
    std::snprintf(label, sizeof label, "hash %016" PRIx64, last.fullHash);
    state.SetLabel(label);
    json_decref(base);
    json_decref(army);
}

}  // namespace

BENCHMARK_CAPTURE(runArmy, troops_150, "army_150.json")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(runArmy, troops_300, "army_300.json")->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
