/*
 * Implements the generator and the two process-wide sources built on it. Every draw advances the
 * state once through the virtual nextState() and scales or shifts the result, so an override there
 * controls all kinds of draw. The source pointers are plain variables without a lock.
 */
#include "engine/platform/Random.h"

namespace eng {

namespace {

constexpr std::uint64_t Multiplier = 0x5DEECE66DULL;
constexpr std::uint64_t Increment = 0xBULL;
constexpr std::uint64_t StateMask = (1ULL << 48) - 1;

Random* installedSource = nullptr;
Random* installedCosmeticSource = nullptr;

} // namespace

Random::Random(std::uint32_t seed)
{
    this->seed(seed);
}

void Random::seed(std::uint32_t seed)
{
    // The seed fills the upper 32 of the 48 bits: seed 1 gives 0x1330E.
    state_ = (static_cast<std::uint64_t>(seed) << 16) | 0x330EULL;
}

std::uint64_t Random::nextState()
{
    state_ = (Multiplier * state_ + Increment) & StateMask;
    return state_;
}

int Random::rand()
{
    return static_cast<int>(random31());
}

float Random::randomFloat01()
{
    return static_cast<float>(rand()) / static_cast<float>(RandMax);
}

double Random::drand48()
{
    return static_cast<double>(nextState() & StateMask) / static_cast<double>(1ULL << 48);
}

std::uint32_t Random::random31()
{
    // Keeps the top 31 of 48 bits, so a state of 2^47 gives 2^30. The mask drops higher bits an
    // override might return.
    return static_cast<std::uint32_t>((nextState() & StateMask) >> 17);
}

std::uint32_t Random::random32()
{
    return static_cast<std::uint32_t>((nextState() & StateMask) >> 16);
}

Random& Random::current()
{
    static Random defaultSource;
    return installedSource ? *installedSource : defaultSource;
}

void Random::setCurrent(Random* source)
{
    installedSource = source;
}

Random& Random::cosmetic()
{
    static Random defaultSource;
    return installedCosmeticSource ? *installedCosmeticSource : defaultSource;
}

void Random::setCosmetic(Random* source)
{
    installedCosmeticSource = source;
}

} // namespace eng
