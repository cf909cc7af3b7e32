#pragma once
#include <string>

#include "game/player/AimedWeapon.h"

namespace Engine {
class ParticleSystem;
}

namespace Client::Weapons {
class IProjectileCollisionHandler;
class Strike;
}

namespace Client::Players {
class PlayerHandsView;
}

namespace Client::Players::Weapons {

// The gun of a remote element: while the finger is down on something that
// can be hurt, it strikes it directly after the shot delay and then rests
// for the cool-down; a target that refuses the element makes the hands
// play "fail" instead. Each strike may show itself: a cast effect at the
// hands and a copy of the strike template at the target, landed with the hit.
class RemoteGun : public AimedWeapon {
public:
    // Starts the strike routine; it ends with the disable.
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Work();
    // The handler of what lies under the finger on the enemy layers, or none.
    Client::Weapons::IProjectileCollisionHandler* FindHandler() const;
    // A copy of the strike template on the target's ground, facing away from the player; none without one.
    Client::Weapons::Strike* SpawnStrike(Client::Weapons::IProjectileCollisionHandler& target);

    float _cooldownDuration = 1.0f;
    std::string _damageMethod;
    Engine::Ref<PlayerHandsView> _playerHandView;
    Engine::Ref<Engine::ParticleSystem> _castFx;
    Engine::Ref<Client::Weapons::Strike> _strikeTemplate;
};

}  // namespace Client::Players::Weapons
