/*
 * Makes the four behaviours that Player holds as members known to the type registry by class. They
 * are registered apart from Player, which has its own call in RegisterPlayerTypes.
 */
#include "game/player/PlayerBehavioursTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/player/EyeFxBehaviour.h"
#include "game/player/LookAtBehaviour.h"
#include "game/player/WeaponContainer.h"
#include "game/player/WeaponPopup.h"

namespace Client::Players {

void RegisterPlayerBehavioursTypes() {
    Engine::TypeRegistry::Register<LookAtBehaviour>();
    Engine::TypeRegistry::Register<WeaponContainer>();
    Engine::TypeRegistry::Register<WeaponPopup>();
    Engine::TypeRegistry::Register<EyeFxBehaviour>();
}

}  // namespace Client::Players
