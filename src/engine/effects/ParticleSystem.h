#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/effects/ParticleSimulation.h"

namespace Engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect on a scene object, simulated every frame while it is
// enabled and active (ParticleEffectsSystem). Its live particles are there
// for a renderer to draw.
class ParticleSystem : public Component {
public:
    void Fields(FieldVisitor& v) override { _settings.Fields(v); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the emission cycle from its beginning (also when already playing,
    // so a reused effect bursts again); live particles stay.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    bool isPlaying() const { return _simulation.isPlaying(); }
    bool isEmitting() const { return _simulation.isEmitting(); }
    // Emitting or holding live particles.
    bool IsAlive() const { return _simulation.IsAlive(); }

    ParticleSettings& settings() { return _settings; }
    const ParticleSettings& settings() const { return _settings; }
    // Emits from this surface from now on (the shape becomes a mesh surface).
    void BindMeshSurface(IMeshSurface* surface);

    // Positions are in the simulation space; WorldPosition places one in the world.
    const std::vector<Particle>& particles() const { return _simulation.particles(); }
    glm::vec3 WorldPosition(const Particle& particle) const;
    glm::vec3 WorldVelocity(const Particle& particle) const;

    // One simulation step under `gravity` (the world's); run by ParticleEffectsSystem.
    void Simulate(float deltaTime, const glm::vec3& gravity);

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);

    ParticleSettings _settings;
    ParticleSimulation _simulation;
};

}  // namespace Engine
