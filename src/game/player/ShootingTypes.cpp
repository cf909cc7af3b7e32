/*
 * Lists the shooting components for the engine's type registry in one call; a new one that content
 * should name needs its own line here.
 */
#include "game/player/ShootingTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/player/Gun.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PointerInput.h"
#include "game/player/Projectile.h"
#include "game/player/Raycaster.h"
#include "game/player/RemoteGun.h"
#include "game/player/Strike.h"

namespace Client::Players {

void RegisterShootingTypes() {
    Engine::TypeRegistry::Register<PointerInput>();
    Engine::TypeRegistry::Register<Raycaster>();
    Engine::TypeRegistry::Register<PlayerHandsView>();
    Engine::TypeRegistry::Register<Weapons::Gun>();
    Engine::TypeRegistry::Register<Weapons::RemoteGun>();
    // Needs the longer name, because plain Weapons means Client::Players::Weapons here, the
    // namespace of the guns.
    Engine::TypeRegistry::Register<Client::Weapons::Projectile>();
    Engine::TypeRegistry::Register<Client::Weapons::Strike>();
}

}  // namespace Client::Players
