/*
 * Keeps a list of particle effects and steps each one per update with the frame's delta time and a
 * gravity read once at construction. The list holds plain pointers and owns nothing, so an effect
 * must be removed before it is destroyed.
 */
#include "engine/effects/ParticleEffectsSystem.h"

#include <algorithm>

#include "engine/effects/ParticleSystem.h"

namespace Engine {

ParticleEffectsSystem::ParticleEffectsSystem(World& world) : WorldSystem(world) {
    const nlohmann::json gravity = world.project().Section("physics").value("gravity", nlohmann::json());
    // Anything but an array of three numbers leaves the default gravity in place.
    if (gravity.is_array() && gravity.size() == 3 && std::all_of(gravity.begin(), gravity.end(), [](const auto& c) {
            return c.is_number();
        }))
        _gravity = {gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>()};
}

void ParticleEffectsSystem::Add(ParticleSystem& effect) {
    // A second entry would step the effect twice per frame.
    if (std::find(_effects.begin(), _effects.end(), &effect) == _effects.end()) _effects.push_back(&effect);
}

void ParticleEffectsSystem::Remove(ParticleSystem& effect) { std::erase(_effects, &effect); }

void ParticleEffectsSystem::OnUpdate() {
    const float deltaTime = world().time().deltaTime;
    // Stepping runs no game code, so the list cannot change under the walk.
    for (ParticleSystem* effect : _effects) effect->Simulate(deltaTime, _gravity);
}

}  // namespace Engine
