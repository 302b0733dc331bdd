/*
 * Times three jobs on the engine's data classes: parsing about 1 MB of plist text, looking keys up
 * in a dictionary and walking its entries. The inputs are built before the timed loops. The parse
 * run drains the autorelease pool in each iteration, while the dictionary runs hold their
 * dictionary in a RetainPtr and drain once, after the loop.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"

namespace {

// A configuration-shaped plist of about 1 MB: buildings, each with levels of fields.
std::string makeLargePlist()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    // The size is checked only between whole buildings, so the text ends a little above 1,048,576
    // bytes and its tags stay balanced.
    for (int building = 0; text.size() < 1024 * 1024; ++building) {
        text += "<key>building_" + std::to_string(building) + "</key>\n<dict>\n<key>property</key>\n<dict>\n";
        for (int level = 1; level <= 10; ++level) {
            text += "<key>" + std::to_string(level) + "</key>\n<dict>\n";
            for (const char* field : {"hitpoints", "upgrade_cost", "upgrade_time", "generation_per_hour"})
                text += std::string("<key>") + field + "</key><string>" + std::to_string(level * 100) + "</string>\n";
            text += "</dict>\n";
        }
        text += "</dict>\n<key>music</key><array><string>a.mp3</string><string>b.mp3</string></array>\n</dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}

void parseLargePlist(benchmark::State& state)
{
    const std::string text = makeLargePlist();
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::PropertyList::readBuffer(text.data(), text.size(), "bench"));
        // Draining here keeps autoreleased objects from piling up across iterations, and puts the
        // cost of freeing them into the measured time.
        eng::AutoreleasePool::current().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseLargePlist)->Unit(benchmark::kMillisecond);

// Appends key_0, key_1 and so on to keys in insertion order, each mapped to its number as a
// string.
eng::Dictionary* makeDictionary(int size, std::vector<std::string>& keys)
{
    eng::Dictionary* dictionary = eng::Dictionary::create();
    for (int i = 0; i < size; ++i) {
        keys.push_back("key_" + std::to_string(i));
        dictionary->setObject(eng::String::create(std::to_string(i)), keys.back());
    }
    return dictionary;
}

void dictionaryLookup(benchmark::State& state)
{
    std::vector<std::string> keys;
    eng::RetainPtr<eng::Dictionary> dictionary(makeDictionary(static_cast<int>(state.range(0)), keys));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary->valueForKey(keys[next]));
        // Steps through the keys in order and wraps: with 16 keys, 15 is followed by 0. At least
        // one key is needed, since keys[next] is read before this check.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(dictionaryLookup)->Arg(16)->Arg(10000);

void dictionaryIteration(benchmark::State& state)
{
    std::vector<std::string> keys;
    eng::RetainPtr<eng::Dictionary> dictionary(makeDictionary(static_cast<int>(state.range(0)), keys));
    for (auto _ : state) {
        for (const auto& entry : *dictionary)
            benchmark::DoNotOptimize(entry.object);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(dictionaryIteration)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
