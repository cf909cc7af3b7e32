/*
 * Compares the container's current weapon with the last id seen on every run, so an effect plays
 * once per change and not once per frame.
 */
#include "game/player/EyeFxBehaviour.h"

#include "game/framework/IInjector.h"
#include "game/player/WeaponContainer.h"

namespace Client::Players {

void EyeFxBehaviour::Awake(IInjector& injector) {
    _fxService = injector.GetExternalLink<Client::Services::FxService>();
    _weaponContainer = injector.GetInternalLink<WeaponContainer>();
}

void EyeFxBehaviour::Enter() { _cachedWeaponId = _weaponContainer->currentWeapon(); }

void EyeFxBehaviour::Update() {
    const int current = _weaponContainer->currentWeapon();
    if (current == _cachedWeaponId) return;
    _fxService->PlayUi(_weaponContainer->GetSkill(current).config()->eyeFxName);
    // Two switches between runs play only the last weapon's effect, and a switch there and back
    // plays nothing.
    _cachedWeaponId = current;
}

}  // namespace Client::Players
