// One frame of the action manager with 200, 2,000 and 20,000 running actions, one per node: the
// mix the game runs most (forever loops of moves, turns and pulses, and sequences with a call);
// frames where short actions start and end; and frames of nodes walking tile paths.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/PathMove.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

namespace {

eng::Action* loopFor(int index, int* calls)
{
    switch (index % 4) {
    case 0: {
        auto* move = eng::MoveBy::create(1.0f, {40, 0});
        return eng::RepeatForever::create(eng::Sequence::create({move, move->reverse()}));
    }
    case 1:
        return eng::RepeatForever::create(eng::RotateBy::create(3.0f, -360));
    case 2:
        return eng::RepeatForever::create(
            eng::Sequence::create({eng::ScaleBy::create(0.3f, 0.9f), eng::ScaleTo::create(0.3f, 1.05f)}));
    default:
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(0.5f, {0, 5}), eng::CallFunc::create([calls] { ++*calls; })}));
    }
}

void BM_ActionManagerFrame(benchmark::State& state)
{
    const int actionCount = static_cast<int>(state.range(0));
    eng::ActionManager manager;
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    int calls = 0;
    for (int i = 0; i < actionCount; ++i) {
        nodes.emplace_back(eng::Node::create());
        manager.addAction(loopFor(i, &calls), nodes.back().get(), false);
    }
    eng::AutoreleasePool::current().drain();

    for (auto _ : state)
        manager.update(1.0f / 60);
    benchmark::DoNotOptimize(calls);
    state.counters["ns_per_action"] = benchmark::Counter(
        static_cast<double>(actionCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    manager.removeAllActions();
    eng::AutoreleasePool::current().drain();
}

BENCHMARK(BM_ActionManagerFrame)->Arg(200)->Arg(2000)->Arg(20000);

// The same actions stepped straight from one array, without the manager: what the actions
// themselves cost, so the manager's share of a frame is the difference.
void BM_ActionsSteppedAlone(benchmark::State& state)
{
    const int actionCount = static_cast<int>(state.range(0));
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    std::vector<eng::RetainPtr<eng::Action>> actions;
    int calls = 0;
    for (int i = 0; i < actionCount; ++i) {
        nodes.emplace_back(eng::Node::create());
        actions.emplace_back(loopFor(i, &calls));
        actions.back()->startWithTarget(nodes.back().get());
    }
    eng::AutoreleasePool::current().drain();

    for (auto _ : state) {
        for (const eng::RetainPtr<eng::Action>& action : actions)
            action->step(1.0f / 60);
    }
    benchmark::DoNotOptimize(calls);
    state.counters["ns_per_action"] = benchmark::Counter(
        static_cast<double>(actionCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ActionsSteppedAlone)->Arg(200)->Arg(2000)->Arg(20000);

// Every frame, 20 or 200 of 2,000 nodes get a move that ends in its first step, as the walks
// and attacks of a battle start and end actions: what adding an action, finishing it and
// dropping its target cost, with the frame's release pool drained as the director does.
void BM_ActionsStartingAndEnding(benchmark::State& state)
{
    constexpr int NodeCount = 2000;
    const int perFrame = static_cast<int>(state.range(0));
    eng::ActionManager manager;
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    for (int i = 0; i < NodeCount; ++i)
        nodes.emplace_back(eng::Node::create());
    eng::AutoreleasePool::current().drain();

    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i)
            manager.addAction(eng::MoveBy::create(1.0f / 120, {1, 0}), nodes[(next + i) % NodeCount].get(), false);
        next = (next + perFrame) % NodeCount;
        manager.update(1.0f / 60);
        eng::AutoreleasePool::current().drain();
    }
    benchmark::DoNotOptimize(nodes.front()->getPositionX());
    state.counters["ns_per_action"] = benchmark::Counter(
        static_cast<double>(perFrame), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ActionsStartingAndEnding)->Arg(20)->Arg(200);

// Told of every leg a walker starts, as a unit turns toward each tile of its walk.
class LegCounter : public eng::Object {
public:
    void legStarted(const eng::Point&) { ++legs; }
    int legs = 0;
};

// One frame of 200 or 2,000 nodes walking paths of 12 tiles over and over, as the battle's
// troops walk: one path action per node, whose legs each start with a call.
void BM_WalkersOnPaths(benchmark::State& state)
{
    const int walkerCount = static_cast<int>(state.range(0));
    eng::ActionManager manager;
    eng::RetainPtr<LegCounter> counter(new LegCounter());
    counter->release();
    std::vector<eng::RetainPtr<eng::Node>> nodes;
    for (int i = 0; i < walkerCount; ++i) {
        std::vector<eng::PathMove::Leg> legs;
        for (int tile = 0; tile < 12; ++tile)
            legs.push_back({{static_cast<float>(20 * tile), static_cast<float>(10 * (tile % 3))}, 0.27f + 0.01f * (i % 5)});
        nodes.emplace_back(eng::Node::create());
        manager.addAction(eng::RepeatForever::create(eng::PathMove::create(
                              std::move(legs), counter.get(),
                              static_cast<eng::PathMove::LegSelector>(&LegCounter::legStarted), nullptr)),
                          nodes.back().get(), false);
    }
    eng::AutoreleasePool::current().drain();

    for (auto _ : state)
        manager.update(1.0f / 60);
    benchmark::DoNotOptimize(counter->legs);
    state.counters["ns_per_walker"] = benchmark::Counter(
        static_cast<double>(walkerCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    manager.removeAllActions();
    eng::AutoreleasePool::current().drain();
}

BENCHMARK(BM_WalkersOnPaths)->Arg(200)->Arg(2000);

} // namespace

BENCHMARK_MAIN();
