/*
 * Looks up the ray caster among the parents and the pointer input through the injector once, in
 * Awake; isPressed then reads the stored input and so must not be called earlier.
 */
#include "game/player/AimedWeapon.h"

#include "game/framework/IInjector.h"
#include "game/player/PointerInput.h"
#include "game/player/Raycaster.h"

namespace Client::Players {

void AimedWeapon::Awake() {
    _raycaster = GetComponentInParent<Raycaster>();
    _pointerInput = GetComponent<IInjector>()->GetExternalLink<PointerInput>();
}

bool AimedWeapon::isPressed() const { return _pointerInput->isPressed(); }

}  // namespace Client::Players
