#pragma once
#include "engine/core/Object.h"
#include "game/framework/Behaviour.h"
#include "game/props/FxService.h"

namespace Client::Players {

class WeaponContainer;

// Plays the current element's eye effect on the screen each time the
// current weapon changes.
class EyeFxBehaviour : public Quarn::Behaviour {
public:
    // The effect service is an external link, the container the owner's internal one.
    void Awake(IInjector& injector) override;

protected:
    // The weapon current at switch-on plays nothing.
    void Enter() override;
    void Update() override;

private:
    Engine::Ref<Client::Services::FxService> _fxService;
    WeaponContainer* _weaponContainer = nullptr;  // a part of the same owner
    int _cachedWeaponId = -1;
};

}  // namespace Client::Players
