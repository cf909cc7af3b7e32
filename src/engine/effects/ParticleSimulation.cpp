#include "engine/effects/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/effects/MeshSurfaceSampler.h"

namespace Engine {

namespace {
// A zero-length cycle would wrap without end; give it the shortest usable length.
constexpr float ShortestCycle = 0.001f;

float Draw(Random& random, const ParticleRange& range) { return random.Range(range.min, range.max); }

// A range that is one value costs no draw, so effects without it keep their sequence.
float DrawIfRange(Random& random, const ParticleRange& range) {
    return range.min == range.max ? range.min : Draw(random, range);
}

float SizeFactor(const ParticleSettings& settings, float age) {
    return settings.sizeOverLifetime.keys().empty() ? 1.0f : settings.sizeOverLifetime.Evaluate(age);
}
}  // namespace

void ParticleSimulation::Play() {
    _playing = true;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
}

void ParticleSimulation::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSimulation::Step(const ParticleSettings& settings, float deltaTime, const glm::mat4& localToWorld,
                              const glm::vec3& gravity) {
    if (!_playing && _particles.empty()) return;
    glm::vec3 pull = gravity * settings.gravityModifier;
    if (settings.simulationSpace == ParticleSimulationSpace::Local && pull != glm::vec3(0))
        pull = glm::inverse(glm::mat3(localToWorld)) * pull;
    Age(settings, deltaTime, pull);
    if (_emitting) Emit(settings, Emission(settings, deltaTime), localToWorld);
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSimulation::Age(const ParticleSettings& settings, float deltaTime, const glm::vec3& pull) {
    std::erase_if(_particles, [deltaTime](Particle& p) {
        p.age += deltaTime;
        return p.age >= p.lifetime;
    });
    for (Particle& p : _particles) {
        p.velocity += pull * deltaTime;
        p.position += p.velocity * deltaTime;
        p.rotation += p.spin * deltaTime;
        float normalizedAge = p.age / p.lifetime;
        p.size = p.startSize * SizeFactor(settings, normalizedAge);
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
    if (!settings.looping && to >= cycle) {
        to = cycle;
        span = cycle - from;
        _emitting = false;
    }
    float owed = _rateCarry + settings.rateOverTime * span;
    int count = static_cast<int>(owed);
    _rateCarry = owed - count;
    for (const ParticleBurst& burst : settings.bursts) {
        if (burst.time < 0 || burst.time >= cycle) continue;
        // Cycles k with from <= k * cycle + burst.time < to.
        int passes = static_cast<int>(std::ceil((to - burst.time) / cycle) - std::ceil((from - burst.time) / cycle));
        count += passes * burst.count;
    }
    _time = settings.looping ? std::fmod(to, cycle) : to;
    return count;
}

void ParticleSimulation::Emit(const ParticleSettings& settings, int count, const glm::mat4& localToWorld) {
    count = std::min(count, settings.maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    const bool local = settings.simulationSpace == ParticleSimulationSpace::Local;
    const ParticleShape& shape = settings.shape;
    std::optional<MeshSurfaceSampler> surface;
    if (shape.type == ParticleShapeType::MeshSurface && shape.mesh) surface.emplace(*shape.mesh);
    std::optional<glm::mat4> worldToLocal;
    for (int i = 0; i < count; ++i) {
        ParticleShape::Spawn spawn = shape.Sample(_random, surface ? &*surface : nullptr);
        if (spawn.worldSpace && local) {
            if (!worldToLocal) worldToLocal = glm::inverse(localToWorld);
            spawn.position = glm::vec3(*worldToLocal * glm::vec4(spawn.position, 1));
            spawn.direction = glm::mat3(*worldToLocal) * spawn.direction;
        } else if (!spawn.worldSpace && !local) {
            spawn.position = glm::vec3(localToWorld * glm::vec4(spawn.position, 1));
            spawn.direction = glm::mat3(localToWorld) * spawn.direction;
        }
        float length = glm::length(spawn.direction);
        Particle p;
        p.position = spawn.position;
        p.velocity = (length > 0 ? spawn.direction / length : spawn.direction) * Draw(_random, settings.startSpeed);
        p.lifetime = Draw(_random, settings.startLifetime);
        p.startSize = Draw(_random, settings.startSize);
        p.size = p.startSize * SizeFactor(settings, 0);
        p.startColor = settings.startColor;
        p.color = p.startColor * settings.colorOverLifetime.Evaluate(0);
        p.rotation = DrawIfRange(_random, settings.startRotation);
        p.spin = DrawIfRange(_random, settings.rotationSpeed);
        _particles.push_back(p);
    }
}

}  // namespace Engine
