#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace Engine {

class ParticleSystem;

// Steps every enabled particle effect once per frame, after the per-frame
// calls, under the gravity of the project's "physics" section.
class ParticleEffectsSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Particles;
    explicit ParticleEffectsSystem(World& world);
    void Add(ParticleSystem& effect);
    void Remove(ParticleSystem& effect);
    // A fresh random seed for each effect, the same sequence on every run.
    uint32_t NextSeed() { return ++_seeds * 2654435761u; }
    const glm::vec3& gravity() const { return _gravity; }
    void OnUpdate() override;

private:
    std::vector<ParticleSystem*> _effects;
    glm::vec3 _gravity{0, -9.81f, 0};
    uint32_t _seeds = 0;
};

}  // namespace Engine
