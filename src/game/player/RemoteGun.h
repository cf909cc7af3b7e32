#pragma once
#include <string>

#include "game/player/AimedWeapon.h"

namespace Client::Weapons {
class IProjectileCollisionHandler;
}

namespace Client::Players {
class PlayerHandsView;
}

namespace Client::Players::Weapons {

// The gun of a remote element: while the finger is down on something that
// can be hurt, it strikes it directly after the shot delay and then rests
// for the cool-down; a target that refuses the element makes the hands
// play "fail" instead.
class RemoteGun : public AimedWeapon {
public:
    // Starts the strike routine; it ends with the disable.
    void OnEnable() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Work();
    // The handler of what lies under the finger on the enemy layers, or none.
    Client::Weapons::IProjectileCollisionHandler* FindHandler() const;

    float _cooldownDuration = 1.0f;
    std::string _damageMethod;
    Engine::Ref<PlayerHandsView> _playerHandView;
};

}  // namespace Client::Players::Weapons
