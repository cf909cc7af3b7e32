/*
 * Advances the particles of one effect and adds new ones, in local or world space. Step first ages
 * and moves the live particles, then Emission turns the elapsed cycle time into a count and Emit
 * creates that many. New particles therefore keep their start values until the next step. Play and
 * Stop set the state that Step reads. Emission settles the cycle clock and the fractional carry
 * before Emit applies the particle cap. Random draws share one generator, so their order decides
 * the result for a given seed.
 */
#include "engine/effects/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace Engine {

namespace {
// A zero-length cycle would wrap without end; give it the shortest usable length.
constexpr float ShortestCycle = 0.001f;

float Draw(Random& random, const ParticleRange& range) { return random.Range(range.min, range.max); }

// A range that is one value costs no draw, so effects without it keep their sequence.
float DrawIfRange(Random& random, const ParticleRange& range) {
    return range.min == range.max ? range.min : Draw(random, range);
}

// An empty curve counts as a constant 1, leaving the start value unscaled.
float Factor(const Curve& curve, float age) { return curve.keys().empty() ? 1.0f : curve.Evaluate(age); }

// `point` turned about the line through `centre` along the unit `axis`.
glm::vec3 Orbit(const glm::vec3& point, const glm::vec3& centre, const glm::vec3& axis, float radians) {
    // Rodrigues' rotation: the part of the offset along the axis is kept and the rest turns around
    // it. The axis must be unit length or the offset would also be scaled.
    const glm::vec3 offset = point - centre;
    const float c = std::cos(radians), s = std::sin(radians);
    return centre + offset * c + glm::cross(axis, offset) * s + axis * (glm::dot(axis, offset) * (1 - c));
}
}  // namespace

void ParticleSimulation::Play() {
    _playing = true;
    _emitting = true;
    _time = 0;
    _sincePlay = 0;
    _rateCarry = 0;
    // Restarting the serial makes a stepped circle begin its ring at angle zero again.
    _emitted = 0;
}

void ParticleSimulation::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSimulation::Step(const ParticleSettings& settings, float deltaTime, const glm::mat4& localToWorld,
                              const glm::vec3& gravity, uint64_t frame) {
    if (!_playing && _particles.empty()) return;
    if (!_particles.empty()) Age(settings, deltaTime, MotionOf(settings, localToWorld, gravity));
    if (_emitting) {
        // The part of this step that lies past the start delay.
        float span = deltaTime;
        // Only time beyond the delay emits. With a delay of 0.5, 0.4 already counted and a step of
        // 0.2, the span is 0.1.
        if (_sincePlay < settings.startDelay) {
            _sincePlay += deltaTime;
            span = _sincePlay - settings.startDelay;
        }
        if (span > 0) Emit(settings, Emission(settings, span), localToWorld, frame);
    }
    // Covers a finished non-looping cycle: playing lasts until its last particle is gone.
    if (!_emitting && _particles.empty()) _playing = false;
}

ParticleSimulation::Motion ParticleSimulation::MotionOf(const ParticleSettings& settings, const glm::mat4& localToWorld,
                                                        const glm::vec3& gravity) const {
    Motion motion{gravity * settings.gravityModifier, settings.velocityOverLifetime, glm::vec3(0), glm::vec3(0, 1, 0)};
    const glm::mat3 turn(localToWorld);
    if (settings.simulationSpace == ParticleSimulationSpace::Local) {
        // Gravity arrives in world space, so it is turned into local space here, while drift is
        // already local. Skipping zero gravity avoids an inverse that has no effect.
        if (motion.pull != glm::vec3(0)) motion.pull = glm::inverse(turn) * motion.pull;
    } else {
        motion.drift = turn * motion.drift;
        motion.centre = glm::vec3(localToWorld[3]);
        // Column 1 is the effect's y axis in world space. Its length is the scale, which must be
        // divided out for Orbit; a zero scale falls back to world up.
        const float length = glm::length(turn[1]);
        motion.axis = length > 0 ? turn[1] / length : glm::vec3(0, 1, 0);
    }
    return motion;
}

void ParticleSimulation::Age(const ParticleSettings& settings, float deltaTime, const Motion& motion) {
    // Expired particles go before any are moved, so with a non-negative step the survivors have
    // age below lifetime. That keeps the division below away from zero and the normalized age
    // under 1.
    std::erase_if(_particles, [deltaTime](Particle& p) {
        p.age += deltaTime;
        return p.age >= p.lifetime;
    });
    // Drag 5 over a 0.3 second step would give -0.5; the clamp stops the particle instead of
    // reversing it.
    const float keep = std::max(0.0f, 1 - settings.drag * deltaTime);
    const float orbit = settings.orbitalSpeed * deltaTime * Math::Deg2Rad;
    const bool speedCurve = !settings.speedOverLifetime.keys().empty();
    for (Particle& p : _particles) {
        float normalizedAge = p.age / p.lifetime;
        p.velocity = p.velocity * keep + motion.pull * deltaTime;
        p.speedFactor = speedCurve ? settings.speedOverLifetime.Evaluate(normalizedAge) : 1.0f;
        // The speed factor scales the movement, not the stored velocity, so it does not compound
        // from step to step. Drift is added afterwards, untouched by drag or the factor.
        p.position += (p.velocity * p.speedFactor + motion.drift) * deltaTime;
        if (orbit != 0) p.position = Orbit(p.position, motion.centre, motion.axis, orbit);
        p.rotation += p.spin * deltaTime;
        // Size and colour are computed from the start values each time, so the curves do not
        // accumulate.
        p.size = p.startSize * Factor(settings.sizeOverLifetime, normalizedAge);
        p.color = p.startColor * settings.colorOverLifetime.Evaluate(normalizedAge);
    }
}

// Particles owed for the cycle time [_time, _time + deltaTime): the rate's
// share plus every burst whose time falls inside, once per cycle crossed.
int ParticleSimulation::Emission(const ParticleSettings& settings, float deltaTime) {
    const float cycle = std::max(settings.duration, ShortestCycle);
    const float from = _time;
    float to = from + deltaTime;
    float span = deltaTime;  // not to - from: cycle time drifts, the frame time does not
    // The last step of a non-looping cycle is cut at the cycle's end, so the rate pays only for
    // the time that was left.
    if (!settings.looping && to >= cycle) {
        to = cycle;
        span = cycle - from;
        _emitting = false;
    }
    float owed = _rateCarry + settings.rateOverTime * span;
    // The whole part is emitted and the fraction waits. At 10 per second, steps of 0.0625 seconds
    // owe 0.625, then 1.25, which emits one and carries 0.25.
    int count = static_cast<int>(owed);
    _rateCarry = owed - count;
    // With a cycle of 1, a burst at 0.25 and a step from 0.9 to 2.3, the passes are ceil(2.05) -
    // ceil(0.65) = 2, for the bursts at 1.25 and 2.25.
    for (const ParticleBurst& burst : settings.bursts) {
        if (burst.time < 0 || burst.time >= cycle) continue;
        // Cycles k with from <= k * cycle + burst.time < to.
        int passes = static_cast<int>(std::ceil((to - burst.time) / cycle) - std::ceil((from - burst.time) / cycle));
        count += passes * burst.count;
    }
    _time = settings.looping ? std::fmod(to, cycle) : to;
    return count;
}

void ParticleSimulation::Emit(const ParticleSettings& settings, int count, const glm::mat4& localToWorld,
                              uint64_t frame) {
    // Particles over the cap are dropped, not owed to a later step. The result is negative when
    // more are alive than the settings now allow.
    count = std::min(count, settings.maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    const bool local = settings.simulationSpace == ParticleSimulationSpace::Local;
    const ParticleShape& shape = settings.shape;
    const MeshSurfaceSampler* surface =
        shape.type == ParticleShapeType::MeshSurface && shape.mesh ? &shape.mesh->Measured(frame) : nullptr;
    // Filled by the first particle that needs it, so the inverse is computed at most once per
    // call.
    std::optional<glm::mat4> worldToLocal;
    for (int i = 0; i < count; ++i) {
        ParticleShape::Spawn spawn = shape.Sample(_random, surface, _emitted++);
        if (spawn.worldSpace && local) {
            if (!worldToLocal) worldToLocal = glm::inverse(localToWorld);
            spawn.position = glm::vec3(*worldToLocal * glm::vec4(spawn.position, 1));
            spawn.direction = glm::mat3(*worldToLocal) * spawn.direction;
        } else if (!spawn.worldSpace && !local) {
            spawn.position = glm::vec3(localToWorld * glm::vec4(spawn.position, 1));
            spawn.direction = glm::mat3(localToWorld) * spawn.direction;
        }
        // The effect's scale may have stretched the direction; normalizing keeps it from changing
        // the start speed.
        float length = glm::length(spawn.direction);
        Particle p;
        p.position = spawn.position;
        p.velocity = (length > 0 ? spawn.direction / length : spawn.direction) * Draw(_random, settings.startSpeed);
        p.lifetime = Draw(_random, settings.startLifetime);
        p.startSize = Draw(_random, settings.startSize);
        p.size = p.startSize * Factor(settings.sizeOverLifetime, 0);
        p.speedFactor = Factor(settings.speedOverLifetime, 0);
        p.startColor = settings.startColor;
        p.color = p.startColor * settings.colorOverLifetime.Evaluate(0);
        p.rotation = DrawIfRange(_random, settings.startRotation);
        p.spin = DrawIfRange(_random, settings.rotationSpeed);
        _particles.push_back(p);
    }
}

}  // namespace Engine
