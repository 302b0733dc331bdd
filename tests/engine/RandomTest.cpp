/*
 * Holds the generator to the C library's 48-bit functions, then checks reseeding, the range of
 * each kind of draw, and the two process-wide sources, current and cosmetic. Those sources are set
 * by pointer, so a test that installs a local generator must put the original back with null
 * before that generator goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/platform/Random.h"

namespace {

// The C library is the reference: the same seed must give the same 48-bit sequence.
TEST(Random, MatchesTheCLibrary48BitGenerator)
{
    for (const std::uint32_t seed : {0u, 1u, 42u, 123456789u, 0xFFFFFFFFu}) {
        // Both generators are seeded once and then advance together through fifteen draws of three
        // kinds. A kind that used up more or fewer steps than its library counterpart would throw
        // off the draws after it.
        eng::Random random(seed);
        ::srand48(static_cast<long>(seed));
        for (int draw = 0; draw < 5; ++draw)
            EXPECT_EQ(random.drand48(), ::drand48()) << "seed " << seed << " draw " << draw;
        for (int draw = 0; draw < 5; ++draw)
            EXPECT_EQ(static_cast<long>(random.random31()), ::lrand48()) << "seed " << seed;
        for (int draw = 0; draw < 5; ++draw)
            EXPECT_EQ(static_cast<std::int32_t>(random.random32()), static_cast<std::int32_t>(::mrand48()))
                << "seed " << seed;
    }
}

TEST(Random, ReseedingRestartsTheSequence)
{
    eng::Random random(7);
    // The draws after the reseed must come in this same order, since each one advances the state.
    const int first = random.rand();
    const float second = random.randomFloat01();
    random.seed(7);
    EXPECT_EQ(random.rand(), first);
    EXPECT_EQ(random.randomFloat01(), second);
}

TEST(Random, DrawsStayInTheirRanges)
{
    eng::Random random(99);
    for (int draw = 0; draw < 10000; ++draw) {
        const int value = random.rand();
        EXPECT_GE(value, 0);
        // The ends differ by kind: rand() may return RandMax itself and the unit float may be 1,
        // while drand48() stays below 1 and random31() below 2^31.
        EXPECT_LE(value, eng::Random::RandMax);
        const float unit = random.randomFloat01();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        const double unit48 = random.drand48();
        EXPECT_GE(unit48, 0.0);
        EXPECT_LT(unit48, 1.0);
        EXPECT_LT(random.random31(), 0x80000000u);
    }
}

// The top state gives the largest rand(), which in single precision divides to exactly 1.
class TopOfRange : public eng::Random {
protected:
    // Sets all 48 bits, the largest state there is, and returns it for every draw.
    std::uint64_t nextState() override { return (1ULL << 48) - 1; }
};

TEST(Random, TheUnitFloatReachesOneAtTheTopOfTheRange)
{
    TopOfRange random;
    EXPECT_EQ(random.rand(), eng::Random::RandMax);
    EXPECT_EQ(random.randomFloat01(), 1.0f);
    // A double has room for all 48 bits, so (2^48 - 1) / 2^48 is not rounded up to 1.
    EXPECT_LT(random.drand48(), 1.0);
}

TEST(Random, CurrentSourceCanBeReplacedAndRestored)
{
    eng::Random& original = eng::Random::current();
    eng::Random replacement(5);
    eng::Random::setCurrent(&replacement);
    EXPECT_EQ(&eng::Random::current(), &replacement);
    eng::Random::setCurrent(nullptr);
    EXPECT_EQ(&eng::Random::current(), &original);
}

TEST(Random, CosmeticDrawsLeaveTheCurrentSequenceAlone)
{
    eng::Random& original = eng::Random::cosmetic();
    EXPECT_NE(&original, &eng::Random::current());
    eng::Random simulation(42);
    eng::Random::setCurrent(&simulation);
    const double first = eng::Random::current().drand48();
    // Back to the start of the sequence, so the next current draw must equal first again unless a
    // cosmetic draw moved it.
    simulation.seed(42);
    for (int draw = 0; draw < 10; ++draw)
        eng::Random::cosmetic().random32();
    EXPECT_EQ(eng::Random::current().drand48(), first);
    eng::Random replacement(5);
    eng::Random::setCosmetic(&replacement);
    EXPECT_EQ(&eng::Random::cosmetic(), &replacement);
    eng::Random::setCosmetic(nullptr);
    EXPECT_EQ(&eng::Random::cosmetic(), &original);
    eng::Random::setCurrent(nullptr);
}

} // namespace
