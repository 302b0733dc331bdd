#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/TableView.h"
#include "engine/scroll/TableViewDataSource.h"

namespace {

constexpr unsigned Cells = 1000;

// Rows of 600 x 80 with one title each, refilled from the reuse queue as real lists do.
class Rows : public eng::TableViewDataSource {
public:
    eng::Size cellSizeForTable(eng::TableView*) override { return eng::Size(600, 80); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override
    {
        eng::TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = eng::TableViewCell::create();
            cell->addChild(eng::LabelTTF::create("", "Arial", 24), 0, 1);
        }
        static_cast<eng::LabelTTF*>(cell->getChildByTag(1))->setString("第" + std::to_string(idx) + "名");
        return cell;
    }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return Cells; }
};

// One iteration is one frame of a list of 1,000 cells being scrolled: the offset moves by
// 12 points (a fling) and the table swaps the cells that came into sight; the director then
// runs its frame. The scroll wraps around at the end of the list.
void BM_ScrollTableOf1000Cells(benchmark::State& state)
{
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    Rows rows;
    eng::TableView* table = eng::TableView::create(&rows, eng::Size(600, 640));
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    scene->addChild(table);
    table->reloadData();

    const float top = table->minContainerOffset().y;
    float y = top;
    for (auto _ : state) {
        y += 12;
        if (y > 0)
            y = top;
        table->setContentOffset(eng::Point(0, y));
        director->stepFrame(1.0f / 60);
    }
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(table->cellAtIndex(0));
    eng::Director::resetInstance();
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(BM_ScrollTableOf1000Cells);

} // namespace

BENCHMARK_MAIN();
