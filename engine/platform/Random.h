#pragma once

#include <cstdint>

namespace eng {

// A seedable pseudo-random source. Every draw comes from one 48-bit linear congruential
// generator (x = 0x5DEECE66D * x + 0xB mod 2^48) seeded the way srand48 seeds, so
// drand48() repeats the C library's sequence for the same seed. The game's simulation draws
// from the process-wide source current(); what only shows or sounds draws from cosmetic(), so
// that a sound's pick or a screen shake never moves a troop. Tests seed either or install
// their own subclass.
class Random {
public:
    // The largest value rand() returns, as RAND_MAX on the platforms we ship on.
    static constexpr int RandMax = 0x7fffffff;

    explicit Random(std::uint32_t seed = 0);
    virtual ~Random() = default;

    // Sets the generator as srand48(seed) does.
    void seed(std::uint32_t seed);

    // 0 to RandMax, both included.
    int rand();
    // rand() / RandMax in single precision: 0 to 1, both included.
    float randomFloat01();
    // [0, 1) with 48 bits of precision, as drand48.
    double drand48();
    // 0 to 2^31 - 1, as lrand48.
    std::uint32_t random31();
    // Any 32-bit value, as mrand48 taken unsigned.
    std::uint32_t random32();

    // The source the game draws from; a default one seeded with 0 until replaced.
    static Random& current();
    // Installs a source (not owned; it must outlive its use); null restores the default.
    static void setCurrent(Random* source);

    // The source of what only shows or sounds: a sound's pick, a damage number's jitter, the
    // screen's shake. A default one seeded with 0 until replaced.
    static Random& cosmetic();
    static void setCosmetic(Random* source);

protected:
    // Advances the generator and returns its new 48-bit state. Tests override it to
    // script exact draws.
    virtual std::uint64_t nextState();

private:
    std::uint64_t state_ = 0;
};

} // namespace eng
