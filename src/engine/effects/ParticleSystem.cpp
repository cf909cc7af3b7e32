/*
 * Connects a scene component to its particle simulation. Enabling registers it with the world's
 * ParticleEffectsSystem and disabling removes it, while Simulate passes the settings, transform
 * and frame count to the simulation. Play and Stop can reach the effects of child objects too.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/core/World.h"
#include "engine/effects/ParticleEffectsSystem.h"

namespace Engine {

// Play does not reseed, so a replayed effect continues its random sequence instead of repeating
// it.
void ParticleSystem::Awake() { _simulation.Seed(world().System<ParticleEffectsSystem>().NextSeed()); }

void ParticleSystem::OnEnable() {
    world().System<ParticleEffectsSystem>().Add(*this);
    // Runs on every enable, so re-enabling such an effect restarts its cycle.
    if (_settings.playOnAwake) _simulation.Play();
}

void ParticleSystem::OnDisable() { world().System<ParticleEffectsSystem>().Remove(*this); }

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    // Inactive parts of the tree too: they keep the state they are given
    // and show it once they are active.
    return sceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* effect : Targets(withChildren)) effect->_simulation.Play();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* effect : Targets(withChildren))
        effect->_simulation.Stop(behavior == ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::BindMeshSurface(IMeshSurface* surface) {
    // The type must change along with the mesh, because emission reads the mesh only for this
    // type.
    _settings.shape.type = ParticleShapeType::MeshSurface;
    _settings.shape.mesh = surface;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (_settings.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

// Gives the stored velocity, without the speed factor or the drift that also move the particle.
glm::vec3 ParticleSystem::WorldVelocity(const Particle& particle) const {
    if (_settings.simulationSpace == ParticleSimulationSpace::World) return particle.velocity;
    return transform().TransformVector(particle.velocity);
}

void ParticleSystem::Simulate(float deltaTime, const glm::vec3& gravity) {
    _simulation.Step(_settings, deltaTime, transform().localToWorldMatrix(), gravity, world().time().frameCount);
}

}  // namespace Engine
