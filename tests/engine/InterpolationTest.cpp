#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/actions/Interpolation.h"

namespace {

// The channel as the library rounds and limits it.
unsigned char channelByLibrary(unsigned char from, unsigned char to, float progress)
{
    const float value = std::round(std::lerp(float(from), float(to), progress));
    return static_cast<unsigned char>(std::fmin(std::fmax(value, 0.0f), 255.0f));
}

struct ChannelCase {
    unsigned char from;
    unsigned char to;
};

const ChannelCase kChannelCases[] = {{0, 255}, {255, 0}, {100, 200}, {200, 100}, {7, 8}, {128, 128}, {0, 1}, {254, 255}};

TEST(Interpolation, AChannelRoundsAndLimitsAsTheLibraryDoesAtEveryProgress)
{
    for (const ChannelCase& channel : kChannelCases) {
        // Overshooting easings reach below 0 and above 1; the fine steps land on every half.
        for (int step = -40000; step <= 80000; ++step) {
            const float progress = static_cast<float>(step) / 40000.0f;
            ASSERT_EQ(eng::lerpChannel(channel.from, channel.to, progress), channelByLibrary(channel.from, channel.to, progress))
                << int(channel.from) << " to " << int(channel.to) << " at " << progress;
        }
        // Just below a half (adding a half in float would round it up), and far outside.
        for (const float progress : {std::nextafter(0.5f, 0.0f), 0.5f, std::nextafter(0.5f, 1.0f), 1e6f, -1e6f,
                                     std::numeric_limits<float>::infinity()}) {
            EXPECT_EQ(eng::lerpChannel(channel.from, channel.to, progress), channelByLibrary(channel.from, channel.to, progress))
                << int(channel.from) << " to " << int(channel.to) << " at " << progress;
        }
    }
}

} // namespace
