#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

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

// Bit for bit, so that a sign of zero or a last bit near the end cannot slip by.
::testing::AssertionResult sameAsLibrary(float from, float to, float progress)
{
    const float fixed = eng::FixedLerp(from, to).at(progress);
    const float library = std::lerp(from, to, progress);
    if (std::bit_cast<std::uint32_t>(fixed) == std::bit_cast<std::uint32_t>(library))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "from " << from << " to " << to << " at " << progress << ": " << fixed
                                         << " instead of " << library;
}

TEST(Interpolation, AFixedLerpGivesWhatTheLibraryGivesAtTheEdges)
{
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float huge = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Ends {
        float from;
        float to;
    };
    // Both ends on one side, rising and falling; on both sides; at zero of either sign; equal;
    // far apart in size, where a step of their difference from the start misses the end.
    const Ends ends[] = {{3.5f, 17.25f}, {17.25f, 3.5f}, {-3.5f, -17.25f}, {-17.25f, -3.5f},
                         {-40, 12.5f}, {12.5f, -40}, {-huge, huge},
                         {0.0f, 8}, {8, 0.0f}, {-0.0f, 8}, {8, -0.0f}, {0.0f, -8}, {-8, -0.0f},
                         {0.0f, -0.0f}, {-0.0f, 0.0f}, {5, 5}, {-5, -5},
                         {0.1f, 0.3f}, {1e-30f, 3e-30f}, {tiny, 2 * tiny}, {1e7f, 1e7f + 1}, {1e7f + 1, 1e7f},
                         {huge, huge / 2}, {1, huge}, {1e8f, 2.4f}, {-1e8f, -2.4f}, {2.72632157e-8f, 2.37124032e-9f}};
    // The ends, either side of each, and an easing's overshoot in both directions.
    const float progresses[] = {0.0f, -0.0f, 1, std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f), 0.5f,
                                std::nextafter(0.0f, 1.0f), -tiny, 0.3f, 0.999f, 1.001f, 2, -1, -0.25f, 1e6f, -1e6f,
                                infinity, -infinity, std::numeric_limits<float>::quiet_NaN()};
    for (const Ends& end : ends) {
        for (const float progress : progresses)
            EXPECT_TRUE(sameAsLibrary(end.from, end.to, progress));
    }
}

TEST(Interpolation, AFixedLerpGivesWhatTheLibraryGivesForRandomEnds)
{
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> place(-2000, 2000);
    std::uniform_real_distribution<float> nearby(-0.01f, 0.01f);
    std::uniform_real_distribution<float> progress(-0.5f, 1.5f);
    std::uniform_int_distribution<int> kind(0, 4);
    for (int draw = 0; draw < 200000; ++draw) {
        const float from = place(random);
        // Ends far apart, close together, of opposite signs, just short of each other, and of
        // one sign but far apart in size.
        float to = place(random);
        switch (kind(random)) {
        case 1:
            to = from + nearby(random);
            break;
        case 2:
            to = -from * 0.5f;
            break;
        case 3:
            to = std::nextafter(from, to);
            break;
        case 4:
            to = from * 1e-6f;
            break;
        default:
            break;
        }
        // Besides a spread, progresses just short of the end, where the step must not overshoot it.
        const float at = draw % 2 ? progress(random) : 1 - static_cast<float>(draw % 64) * 1e-7f;
        ASSERT_TRUE(sameAsLibrary(from, to, at));
    }
}

} // namespace
