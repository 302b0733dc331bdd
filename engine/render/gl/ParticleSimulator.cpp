/*
 * Keeps one particle state per emitter, keyed by object id, and advances it from a settings
 * snapshot. A step ages and moves the living particles, removes the expired ones and then emits
 * new ones, so a newborn is returned at its origin with age zero. Stepping also marks the state as
 * used; the drop call removes unmarked states and clears the marks, so it belongs after all the
 * steps of a frame.
 */
#include "engine/render/gl/ParticleSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/ParticleSystem.h"

namespace eng {

ParticleEmitter ParticleEmitter::of(const ParticleSystem& system, const Point& worldOrigin)
{
    ParticleEmitter emitter;
    emitter.objectId = system.objectId();
    emitter.origin = worldOrigin;
    emitter.totalParticles = system.getTotalParticles();
    emitter.duration = system.getDuration();
    emitter.life = system.getLife();
    emitter.lifeVar = system.getLifeVar();
    emitter.startSize = system.getStartSize();
    emitter.startSizeVar = system.getStartSizeVar();
    emitter.endSize = system.getEndSize();
    emitter.endSizeVar = system.getEndSizeVar();
    emitter.speed = system.getSpeed();
    emitter.speedVar = system.getSpeedVar();
    emitter.resetCount = system.getResetCount();
    return emitter;
}

float ParticleSimulator::nextRandom(State& state)
{
    // A linear congruential step that wraps modulo 2^32. The top 24 bits are kept, which a float
    // holds exactly: 0 gives -1, 2^23 gives 0, and the largest value stays just below 1.
    state.random = state.random * 1664525u + 1013904223u;
    return static_cast<float>(state.random >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void ParticleSimulator::emit(State& state, const ParticleEmitter& emitter)
{
    Particle particle;
    particle.position = emitter.origin;
    // The floor keeps life above zero, since size() and alpha() divide by it. The order of the
    // random draws here is part of the repeatable sequence.
    particle.life = std::max(0.01f, emitter.life + emitter.lifeVar * nextRandom(state));
    // Shifts the draw from -1..1 to 0..2, so the angle covers a full turn.
    const float angle = (nextRandom(state) + 1) * std::numbers::pi_v<float>;
    const float speed = emitter.speed + emitter.speedVar * nextRandom(state);
    particle.velocity = Point(std::cos(angle) * speed, std::sin(angle) * speed);
    particle.startSize = std::max(0.0f, emitter.startSize + emitter.startSizeVar * nextRandom(state));
    particle.endSize = std::max(0.0f, emitter.endSize + emitter.endSizeVar * nextRandom(state));
    state.particles.push_back(particle);
}

// The returned reference points into the stored state: the next step of the same emitter changes
// it, and dropUnused() may destroy it.
const std::vector<Particle>& ParticleSimulator::step(const ParticleEmitter& emitter, float dt)
{
    auto [entry, inserted] = states_.try_emplace(emitter.objectId);
    State& state = entry->second;
    if (inserted)
        state.random = static_cast<std::uint32_t>(emitter.objectId * 2654435761u) | 1u;
    state.used = true;
    // A changed reset count restarts the emitter, but the random sequence runs on.
    if (state.resetCount != emitter.resetCount) {
        state.particles.clear();
        state.elapsed = 0;
        state.pending = 0;
        state.resetCount = emitter.resetCount;
    }
    for (Particle& particle : state.particles) {
        particle.age += dt;
        particle.position = Point(particle.position.x + particle.velocity.x * dt,
                                  particle.position.y + particle.velocity.y * dt);
    }
    std::erase_if(state.particles, [](const Particle& particle) { return particle.age >= particle.life; });

    state.elapsed += dt;
    const bool emitting = emitter.duration < 0 || state.elapsed <= emitter.duration;
    if (emitting && emitter.life > 0) {
        // Fractions carry over between frames: 100 particles over a life of 2 s is 50 a second, so
        // a dt of 0.05 adds 2.5, emits two and leaves 0.5.
        state.pending += static_cast<float>(emitter.totalParticles) / emitter.life * dt;
        while (state.pending >= 1 && state.particles.size() < emitter.totalParticles) {
            emit(state, emitter);
            state.pending -= 1;
        }
        // At the particle limit the debt would keep growing and burst out once particles die, so
        // at most one is carried over.
        state.pending = std::min(state.pending, 1.0f);
    }
    return state.particles;
}

void ParticleSimulator::dropUnused()
{
    // An emitter dropped here starts with no particles and its initial seed if it is stepped
    // again.
    std::erase_if(states_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [id, state] : states_)
        state.used = false;
}

} // namespace eng
