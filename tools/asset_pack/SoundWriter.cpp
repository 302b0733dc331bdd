/*
 * Builds each sound in memory as a buffer of doubles and saves it as a WAV file. writePackSound
 * asks make for the samples; make sizes a silent buffer, then mixes layers of notes, noise and
 * sweeps into it, and the tunes reach addNote through tune. Layers are summed without a limit, and
 * only the conversion to 16 bits clamps them. No state outlives a call, so a sound does not depend
 * on what was made before it.
 */
#include "SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1..1

// Fixes the sound's length for good: the add functions mix into these samples and never grow the
// buffer. Half a second is 11025 samples.
Samples silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * SampleRate), 0.0);
}

// The same noise on every run, so the pack does not change when it is made again.
class Noise {
public:
    double next()
    {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence cannot vary. The 16
        // bits taken map 0 to -1, 32768 to 0 and 65535 to just under 1.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }

private:
    std::uint32_t state_ = 20260101u;
};

double noteFrequency(int midiNote)
{
    // Twelve semitones double the frequency, counted from note 69 at 440 Hz: note 81 gives 880.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A plucked note: a quick rise, then a fall of `decay` per second, with a soft overtone.
void addNote(Samples& into, double start, double seconds, double frequency, double loudness, double decay)
{
    const std::size_t first = static_cast<std::size_t>(start * SampleRate);
    const std::size_t count = static_cast<std::size_t>(seconds * SampleRate);
    // Samples past the end of the buffer are dropped, so a note that runs too long is cut off
    // there.
    for (std::size_t index = 0; index < count && first + index < into.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        const double rise = std::min(1.0, time / 0.008);
        // The last 20 ms fade to nothing, so no note ends in a click.
        const double tail = std::min(1.0, (seconds - time) / 0.02);
        const double envelope = rise * tail * std::exp(-decay * time);
        const double phase = 2 * Pi * frequency * time;
        into[first + index] += loudness * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

// Noise through a one-pole low-pass (smaller `smoothing` is darker), falling by `decay`.
void addNoise(Samples& into, double start, double seconds, double loudness, double decay, double smoothing)
{
    Noise noise;
    double filtered = 0;
    const std::size_t first = static_cast<std::size_t>(start * SampleRate);
    const std::size_t count = static_cast<std::size_t>(seconds * SampleRate);
    for (std::size_t index = 0; index < count && first + index < into.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        // Each step moves this share of the way to the new noise value: 1 passes the noise
        // unchanged, while the ruin's 0.08 flattens quick changes into a rumble.
        filtered += smoothing * (noise.next() - filtered);
        const double tail = std::min(1.0, (seconds - time) / 0.02);
        into[first + index] += loudness * tail * std::exp(-decay * time) * filtered;
    }
}

// A sine whose pitch slides from `from` to `to` Hz.
void addSweep(Samples& into, double start, double seconds, double from, double to, double loudness, double decay)
{
    const std::size_t first = static_cast<std::size_t>(start * SampleRate);
    const std::size_t count = static_cast<std::size_t>(seconds * SampleRate);
    double phase = 0;
    for (std::size_t index = 0; index < count && first + index < into.size(); ++index) {
        const double time = static_cast<double>(index) / SampleRate;
        const double frequency = from + (to - from) * time / seconds;
        // The phase is summed step by step because the pitch changes. Taken as frequency times
        // time, a slide from 420 to 90 Hz would overshoot and end at -240.
        phase += 2 * Pi * frequency / SampleRate;
        const double tail = std::min(1.0, (seconds - time) / 0.01);
        into[first + index] += loudness * tail * std::exp(-decay * time) * std::sin(phase);
    }
}

struct TuneNote {
    double beat;
    double beats;
    int note;  // MIDI note number
};

// A tune of melody and bass over `beats` beats; every note ends inside the tune, so a tune
// played in a loop runs on without a seam.
Samples tune(double beatsPerMinute, double beats, const std::vector<TuneNote>& melody, const std::vector<TuneNote>& bass)
{
    // At 120 beats a minute a beat lasts 0.5 s, so 16 beats make 8 s. Notes sound for 95% of their
    // beats, which leaves a small gap before the next.
    const double beatSeconds = 60.0 / beatsPerMinute;
    Samples samples = silence(beats * beatSeconds);
    for (const TuneNote& note : melody)
        addNote(samples, note.beat * beatSeconds, note.beats * beatSeconds * 0.95, noteFrequency(note.note), 0.28, 2.5);
    for (const TuneNote& note : bass)
        addNote(samples, note.beat * beatSeconds, note.beats * beatSeconds * 0.95, noteFrequency(note.note), 0.22, 1.0);
    return samples;
}

// Each chord's root held for a bar of four beats.
std::vector<TuneNote> bassLine(const std::vector<int>& roots)
{
    std::vector<TuneNote> notes;
    for (std::size_t bar = 0; bar < roots.size(); ++bar) {
        // The bar is split in two: the root for two beats, then the fifth, seven semitones higher,
        // for two. Root 36 gives 36 and 43.
        notes.push_back({bar * 4.0, 2, roots[bar]});
        notes.push_back({bar * 4.0 + 2, 2, roots[bar] + 7});
    }
    return notes;
}

// Arpeggios of the chords, one note a half beat.
std::vector<TuneNote> arpeggios(const std::vector<std::vector<int>>& chords)
{
    std::vector<TuneNote> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        for (int step = 0; step < 8; ++step) {
            const std::vector<int>& chord = chords[bar];
            const int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
            // The remainder keeps the index valid for chords of one or two notes; an empty chord
            // would divide by zero. {60, 64, 67} plays 60 64 67 64 60 67 64 67.
            notes.push_back({bar * 4.0 + step * 0.5, 0.5, chord[pattern[step] % chord.size()]});
        }
    }
    return notes;
}

// Each case must set the buffer's length before it adds a layer, since adding to an empty buffer
// does nothing.
Samples make(PackSound sound)
{
    Samples samples;
    switch (sound) {
    case PackSound::Click:
        samples = silence(0.04);
        addNote(samples, 0, 0.04, 2000, 0.5, 90);
        break;
    case PackSound::Shot:
        samples = silence(0.18);
        addNoise(samples, 0, 0.18, 0.8, 25, 0.6);
        addSweep(samples, 0, 0.12, 420, 90, 0.5, 20);
        break;
    case PackSound::Hit:
        samples = silence(0.15);
        addSweep(samples, 0, 0.15, 160, 60, 0.8, 22);
        addNoise(samples, 0, 0.05, 0.3, 60, 0.3);
        break;
    case PackSound::Ruin:
        samples = silence(0.8);
        addNoise(samples, 0, 0.8, 0.9, 4.5, 0.08);
        addSweep(samples, 0, 0.5, 90, 40, 0.4, 6);
        break;
    case PackSound::Reward:
        samples = silence(0.45);
        // The notes are 76, 80 and 83, a major chord: the last step is one semitone short of an
        // even rise. Each starts 0.1 s later and all ring to the end at 0.45 s.
        for (int step = 0; step < 3; ++step)
            addNote(samples, step * 0.1, 0.45 - step * 0.1, noteFrequency(76 + step * 4 - (step == 2 ? 1 : 0)), 0.35, 7);
        break;
    case PackSound::Hammer:
        samples = silence(0.36);
        for (int knock = 0; knock < 3; ++knock) {
            addSweep(samples, knock * 0.12, 0.08, 300, 180, 0.6, 40);
            addNoise(samples, knock * 0.12, 0.03, 0.3, 90, 0.5);
        }
        break;
    case PackSound::Finished:
        samples = silence(0.5);
        addNote(samples, 0, 0.5, noteFrequency(79), 0.35, 5);
        addNote(samples, 0.12, 0.38, noteFrequency(84), 0.35, 5);
        break;
    case PackSound::HomeTune: {
        // C, A minor, F, G at an easy pace: four bars, 8 seconds.
        const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
        samples = tune(120, 16, arpeggios(chords), bassLine({36, 33, 29, 31}));
        break;
    }
    case PackSound::BattleTune: {
        // A minor, F, G, E at a march: four bars, 6 seconds.
        const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
        samples = tune(160, 16, arpeggios(chords), bassLine({33, 29, 31, 28}));
        break;
    }
    case PackSound::Victory:
        samples = tune(200, 6, {{0, 0.5, 67}, {0.5, 0.5, 72}, {1, 0.5, 76}, {1.5, 3.5, 79}}, {{0, 5, 48}});
        break;
    case PackSound::Defeat:
        samples = tune(120, 6, {{0, 1, 67}, {1, 1, 65}, {2, 1, 63}, {3, 3, 60}}, {{0, 6, 36}});
        break;
    }
    return samples;
}

// WAV numbers are little-endian and the bytes go out as they lie in memory, so this relies on a
// little-endian machine.
void put32(std::ofstream& out, std::uint32_t value)
{
    out.write(reinterpret_cast<const char*>(&value), 4);
}

void put16(std::ofstream& out, std::uint16_t value)
{
    out.write(reinterpret_cast<const char*>(&value), 2);
}

} // namespace

bool writePackSound(const std::string& path, PackSound sound)
{
    const Samples samples = make(sound);
    std::vector<std::int16_t> pcm(samples.size());
    // Overlapping layers can add up to more than 1, as the shot's 0.8 and 0.5 may, and would not
    // fit 16 bits without the clamp.
    for (std::size_t index = 0; index < samples.size(); ++index)
        pcm[index] = static_cast<std::int16_t>(std::lround(std::clamp(samples[index], -1.0, 1.0) * 30000));
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, SampleRate);
    // Bytes per second: 22050 samples of 2 bytes are 44100. The next two fields are the bytes per
    // sample frame and the bits per sample.
    put32(out, SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
    if (!out)
        std::fprintf(stderr, "asset_pack: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}
