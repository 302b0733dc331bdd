/*
 * Times Director::stepFrame on a stage of 10,000 nodes with running actions and timers, once
 * without a render visitor and once with one that counts drawNode calls. frameLoop resets the
 * director, has buildStage fill a new scene, steps one untimed frame and then times the rest. Both
 * runs use the Director singleton, so each resets it before and after.
 */
#include <benchmark/benchmark.h>

#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float Frame = 1.0f / 60;
constexpr int NodeCount = 10000;
constexpr int ActionCount = 2000;
constexpr int TimerCount = 1000;
constexpr int NodesPerGroup = 100;

class Ticking : public eng::Node {
public:
    static Ticking* make()
    {
        auto* node = new Ticking();
        node->autorelease();
        return node;
    }
    void tick(float dt) { elapsed += dt; }
    float elapsed = 0;
};

// Counts what a renderer would be asked to draw.
class CountingVisitor : public eng::NodeVisitor {
public:
    void drawNode(const eng::Node&, const eng::AffineTransform& nodeToWorld) override
    {
        ++drawn;
        // Summing tx ties each transform to a result that frameLoop passes to DoNotOptimize, so
        // the work behind it can't be dropped as unused.
        checksum += nodeToWorld.tx;
    }
    long drawn = 0;
    double checksum = 0;
};

// A scene of 100 groups of 100 nodes: every fifth node runs an endless move or turn, every
// tenth has a timer, and each group has a coloured backdrop to draw.
void buildStage()
{
    eng::Scene* scene = eng::Scene::create();
    int actions = 0;
    int timers = 0;
    for (int group = 0; group < NodeCount / NodesPerGroup; ++group) {
        eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B{10, 20, 30, 200}, 64, 64);
        // Lays the groups out in rows of ten: group 37 lands at (700, 210).
        backdrop->setPosition(eng::Point(float(group % 10) * 100, float(group / 10) * 70));
        scene->addChild(backdrop, group % 3);
        // The backdrop is the group's hundredth node, so 99 are added here.
        for (int i = 0; i < NodesPerGroup - 1; ++i) {
            Ticking* node = Ticking::make();
            node->setPosition(eng::Point(float(i), float(i % 7)));
            node->setContentSize(eng::Size(8, 8));
            backdrop->addChild(node, i % 5);
            // As i stops at 98, each group has 20 indexes divisible by 5 and 10 divisible by 10.
            // Over 100 groups that gives 2,000 actions and 1,000 timers, exactly the two caps.
            const int index = group * NodesPerGroup + i;
            if (index % 5 == 0 && actions < ActionCount) {
                // Moves and turns alternate. The casts give both branches of the conditional one
                // common pointer type.
                eng::FiniteTimeAction* step = actions % 2 == 0
                    ? static_cast<eng::FiniteTimeAction*>(eng::MoveBy::create(1.0f, eng::Point(5, 0)))
                    : static_cast<eng::FiniteTimeAction*>(eng::RotateBy::create(1.0f, 90));
                node->runAction(eng::RepeatForever::create(step));
                ++actions;
            }
            if (index % 10 == 0 && timers < TimerCount) {
                node->schedule(eng::selector(&Ticking::tick), 0.1f);
                ++timers;
            }
        }
    }
    eng::Director::getInstance()->runWithScene(scene);
}

void frameLoop(benchmark::State& state, bool render)
{
    eng::Director::resetInstance();
    buildStage();
    eng::Director* director = eng::Director::getInstance();
    CountingVisitor visitor;
    director->setRenderVisitor(render ? &visitor : nullptr);
    // This frame is untimed, but the visitor sees it too, which is why drawn_per_frame divides by
    // the iterations plus one.
    director->stepFrame(Frame);
    for (auto _ : state)
        director->stepFrame(Frame);
    benchmark::DoNotOptimize(visitor.checksum);
    state.counters["drawn_per_frame"] =
        render ? double(visitor.drawn) / double(state.iterations() + 1) : 0.0;
    // The visitor is a local of this function, so the director has to let go of it before the
    // return.
    director->setRenderVisitor(nullptr);
    eng::Director::resetInstance();
    eng::AutoreleasePool::current().drain();
}

void BM_FrameWithoutRender(benchmark::State& state)
{
    frameLoop(state, false);
}

void BM_FrameWithRenderWalk(benchmark::State& state)
{
    frameLoop(state, true);
}

BENCHMARK(BM_FrameWithoutRender)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameWithRenderWalk)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
