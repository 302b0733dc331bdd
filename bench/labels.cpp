#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/FontCache.h"
#include "engine/label/LabelTTF.h"

namespace {

constexpr int Labels = 1000;

// Texts of the kind the screens show: countdowns, button captions, a wrapped description.
const std::vector<std::string> Texts = {
    "1天0小时0分1秒",
    "正在加载...",
    "发现新版本，前往下载。",
    "趁您不在率大军偷袭我们,现在我们势单力薄,不是回去的时候!",
    "你的说话速度太快啦，请稍后再发！",
};

// One iteration lays out 1,000 Chinese labels (made and measured), a fifth of them wrapped
// in a box. The font cache is warm, as it is after the first screen.
void BM_Layout1000ChineseLabels(benchmark::State& state)
{
    eng::LabelTTF::create(Texts[0], "Arial", 24);
    eng::AutoreleasePool::current().drain();
    for (auto _ : state) {
        for (int i = 0; i < Labels; ++i) {
            const std::string& text = Texts[static_cast<std::size_t>(i) % Texts.size()];
            eng::LabelTTF* label = i % 5 == 3
                ? eng::LabelTTF::create(text, "Arial", 24, eng::Size(300, 0), eng::TextAlignment::Left)
                : eng::LabelTTF::create(text, "Arial-BoldMT", 24);
            benchmark::DoNotOptimize(label->getContentSize());
        }
        state.PauseTiming();
        eng::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["labels_per_second"] =
        benchmark::Counter(static_cast<double>(Labels) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Layout1000ChineseLabels)->Unit(benchmark::kMillisecond);

// The same 1,000 labels changing their text, as countdowns do every second.
void BM_Relayout1000ChineseLabels(benchmark::State& state)
{
    std::vector<eng::LabelTTF*> labels;
    for (int i = 0; i < Labels; ++i) {
        eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 24);
        label->retain();
        labels.push_back(label);
    }
    eng::AutoreleasePool::current().drain();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < Labels; ++i)
            labels[static_cast<std::size_t>(i)]->setString(std::to_string(round + i) + "小时" + std::to_string(i % 60) + "分");
    }
    benchmark::DoNotOptimize(labels.front()->getContentSize());
    for (eng::LabelTTF* label : labels)
        label->release();
}
BENCHMARK(BM_Relayout1000ChineseLabels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
