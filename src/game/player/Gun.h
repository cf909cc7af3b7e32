#pragma once
#include "game/player/AimedWeapon.h"

namespace Engine {
class ParticleSystem;
}

namespace Client::Weapons {
class Projectile;
}

namespace Client::Players {
class PlayerHandsView;
}

namespace Client::Players::Weapons {

// The gun of a projectile element. While its weapon object is active it
// fires, as long as the finger is down, one projectile per shot delay +
// rate of fire + one frame, in clips with a reload pause after each; a shot
// whose animation has begun is always released, aimed at the release. The
// muzzle flash sounds with the emitter on its object.
class Gun : public AimedWeapon {
public:
    // Speed of a shot along the line of sight before it is aimed.
    static constexpr float LaunchSpeed = 20.0f;

    // Refills the clip and starts firing; the routine ends with the disable.
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Process();
    Engine::Routine Reload();
    void Shot();

    Engine::Ref<Client::Weapons::Projectile> _projectileTemplate;
    Engine::Ref<Engine::Transform> _point;
    float _clipCooldown = 1.0f;
    int _clipCapacity = 10;
    float _rateOfFire = 0.3f;
    float _speedMultilier = 1.0f;
    Engine::Ref<Engine::ParticleSystem> _flashFx;
    Engine::Ref<PlayerHandsView> _playerHandsView;
    int _clipAmount = 10;
};

}  // namespace Client::Players::Weapons
