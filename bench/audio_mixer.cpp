// The sound device's mixing: a frame's worth of sound (1/60 s at 44.1 kHz, 735 stereo frames)
// with looping music and 16 effects playing, each effect restarted as it ends, as in a busy
// battle. The counter frame_share is the mixing's part of a 1/60 s frame (printed with SI
// prefixes: 1m is 0.1 %); it must stay under 0.02, 2 %.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int SampleRate = 44100;
constexpr std::size_t FramesPerFrame = SampleRate / 60;
constexpr unsigned Effects = 16;

eng::AudioMixer::Sound tone(double seconds, double frequency)
{
    const auto frames = static_cast<std::size_t>(seconds * SampleRate);
    auto samples = std::make_shared<std::vector<std::int16_t>>(frames * 2);
    for (std::size_t index = 0; index < frames; ++index) {
        const auto value = static_cast<std::int16_t>(8000 * std::sin(index * 2 * 3.14159265 * frequency / SampleRate));
        (*samples)[2 * index] = (*samples)[2 * index + 1] = value;
    }
    return samples;
}

void BM_MixAFrameWithSixteenEffects(benchmark::State& state)
{
    eng::AudioMixer mixer;
    mixer.setMusicVolume(0.8f);
    mixer.setEffectsVolume(0.9f);
    mixer.playMusic(tone(6, 220), true);
    // Effects of different lengths, so they end and start again at different frames.
    std::vector<eng::AudioMixer::Sound> effects;
    for (unsigned effect = 0; effect < Effects; ++effect)
        effects.push_back(tone(0.1 + 0.05 * effect, 300 + 40 * effect));
    unsigned nextId = 1;
    std::vector<std::int16_t> out(FramesPerFrame * 2);
    for (auto _ : state) {
        while (mixer.effectsPlaying() < Effects) {
            mixer.playEffect(nextId, effects[nextId % Effects]);
            ++nextId;
        }
        mixer.mix(out.data(), FramesPerFrame);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds per iteration over the 1/60 s a frame lasts.
    state.counters["frame_share"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixAFrameWithSixteenEffects);

} // namespace

BENCHMARK_MAIN();
