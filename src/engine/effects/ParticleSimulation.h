#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/effects/ParticleSettings.h"

namespace Engine {

// One live particle. Position and velocity are in the simulation space of
// its effect (see ParticleSettings::simulationSpace).
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    glm::vec4 startColor{1};
    glm::vec4 color{1};
    float rotation = 0;  // degrees about the view axis
    float spin = 0;      // degrees per second
    float speedFactor = 1;  // the speed over lifetime of the last step: how much of the velocity it moves by
};

// The headless particle model of one effect: an emission cycle of
// `duration` seconds (repeating when looping) that emits at a rate and in
// bursts after an optional start delay, and particles that age, fall, slow
// down, drift, swirl about the effect's axis and change size and colour.
class ParticleSimulation {
public:
    explicit ParticleSimulation(uint32_t seed = 0) : _random(seed) {}
    void Seed(uint32_t seed) { _random.Seed(seed); }

    // Starts the emission cycle from its beginning; live particles stay.
    void Play();
    // Ends emission; live particles run out unless `clear` removes them now.
    void Stop(bool clear);

    // From Play until Stop, or until a non-looping cycle has ended and its last particle died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Emitting or holding live particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    // Seconds into the current emission cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances by `deltaTime`: live particles age and move, then this step's
    // share of the emission is born. `localToWorld` places the effect;
    // `gravity` is the world's, before the settings' modifier; `frame` is the
    // world's frame count, under which a bound surface is measured once.
    void Step(const ParticleSettings& settings, float deltaTime, const glm::mat4& localToWorld, const glm::vec3& gravity,
              uint64_t frame = 0);

private:
    // What moves every particle this step, in the simulation space.
    struct Motion {
        glm::vec3 pull;    // gravity's change of velocity per second
        glm::vec3 drift;   // velocity over lifetime
        glm::vec3 centre;  // of the orbit
        glm::vec3 axis;
    };
    Motion MotionOf(const ParticleSettings& settings, const glm::mat4& localToWorld, const glm::vec3& gravity) const;
    void Age(const ParticleSettings& settings, float deltaTime, const Motion& motion);
    int Emission(const ParticleSettings& settings, float deltaTime);
    void Emit(const ParticleSettings& settings, int count, const glm::mat4& localToWorld, uint64_t frame);

    Random _random;
    std::vector<Particle> _particles;
    float _time = 0;
    float _sincePlay = 0;  // counts up to the start delay
    float _rateCarry = 0;  // fraction of a particle owed by the rate so far
    int _emitted = 0;      // particles emitted since Play
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace Engine
