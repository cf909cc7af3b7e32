#pragma once
#include <memory>
#include <vector>

#include "../support/EnemyRunLinks.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/storage/PreferenceStore.h"
#include "game/progression/PlayerModel.h"
#include "game/progression/SharedData.h"
#include "game/progression/SkillConfig.h"

namespace Engine {
class ParticleSystem;
}
namespace Client::Weapons {
class Projectile;
}

// A battlefield made in code: one stage with a 60 m square floor that the
// navigation mesh is baked on; a bystander in its middle that enemies attack
// and that never dies; copies of the shipped melee enemy in rings around it;
// projectiles of the shipped elements crossing the field above their heads
// (a new one for each that ends); and world effects of the shipped effect
// service playing over and over around the field.
class StressArena {
public:
    StressArena(int enemies, int projectiles, int effects);
    ~StressArena();
    StressArena(const StressArena&) = delete;
    StressArena& operator=(const StressArena&) = delete;

    // Tops the projectiles and effects up, then runs one 1/60 s frame.
    void Frame();
    Engine::World& world() { return _world; }
    int enemiesAttacking() const;
    int projectilesInFlight() const;
    int effectsPlaying() const;

private:
    void Launch(size_t slot);

    EnemyRunLinks _links;
    Engine::World _world;
    std::vector<Engine::SceneObject*> _projectileTemplates;  // owned by the content
    std::vector<Engine::Ref<Client::Weapons::Projectile>> _projectiles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _effects;
    size_t _launches = 0;
};
