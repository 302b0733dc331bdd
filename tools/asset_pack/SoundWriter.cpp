#include "SoundWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

void put32(std::ofstream& out, std::uint32_t value)
{
    out.write(reinterpret_cast<const char*>(&value), 4);
}

void put16(std::ofstream& out, std::uint16_t value)
{
    out.write(reinterpret_cast<const char*>(&value), 2);
}

} // namespace

bool writeToneSound(const std::string& path, double frequency, double seconds)
{
    const int count = static_cast<int>(SampleRate * seconds);
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / count;
        samples[i] = static_cast<std::int16_t>(9000 * fade * fade * std::sin(2 * M_PI * frequency * i / SampleRate));
    }
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t dataBytes = count * 2;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, SampleRate);
    put32(out, SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    if (!out)
        std::fprintf(stderr, "asset_pack: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}
