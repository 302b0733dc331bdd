#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class ParticleSystem;

// An emitter's settings as they stood when the frame was walked.
struct ParticleEmitter {
    unsigned long objectId = 0;
    Point origin;  // world space
    unsigned totalParticles = 0;
    float duration = -1;
    float life = 0;
    float lifeVar = 0;
    float startSize = 0;
    float startSizeVar = 0;
    float endSize = 0;
    float endSizeVar = 0;
    float speed = 0;
    float speedVar = 0;
    unsigned resetCount = 0;

    static ParticleEmitter of(const ParticleSystem& system, const Point& worldOrigin);
};

// One living particle in world space.
struct Particle {
    Point position;
    Point velocity;
    float age = 0;
    float life = 0;
    float startSize = 0;
    float endSize = 0;

    float size() const { return startSize + (endSize - startSize) * (age / life); }
    // Fades out over its life.
    float alpha() const { return 1 - age / life; }
};

// Moves the particles of every emitter drawn: each emits its total count over one lifespan,
// in all directions from where it stands, for its duration (or for ever). Particles live on
// where they were born when the emitter moves. Randomness is seeded per emitter, so a frame
// sequence always looks the same.
class ParticleSimulator {
public:
    // Advances the emitter by dt seconds and returns its living particles.
    const std::vector<Particle>& step(const ParticleEmitter& emitter, float dt);
    // Forgets emitters that were not stepped since the last call.
    void dropUnused();

private:
    struct State {
        std::vector<Particle> particles;
        float elapsed = 0;
        float pending = 0;  // particles owed by the emission rate
        unsigned resetCount = 0;
        std::uint32_t random = 1;
        bool used = false;
    };
    static float nextRandom(State& state);  // -1 to 1
    static void emit(State& state, const ParticleEmitter& emitter);

    std::unordered_map<unsigned long, State> states_;
};

} // namespace eng
