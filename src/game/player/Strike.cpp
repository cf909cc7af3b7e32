/*
 * Times its own removal and plays its flash on demand.
 */
#include "game/player/Strike.h"

#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "game/player/EffectPlayback.h"

namespace Client::Weapons {

// The countdown starts here and not at the landing, so the lifetime has to cover the shot delay
// too.
void Strike::OnEnable() { world().Destroy(&sceneObject(), _lifetime); }

void Strike::Land() {
    if (_impactFx) EffectPlayback::Play(*_impactFx);
}

void Strike::Fields(Engine::FieldVisitor& v) {
    v("_impactFx", _impactFx);
    v("_lifetime", _lifetime);
}

}  // namespace Client::Weapons
