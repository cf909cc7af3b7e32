/*
 * Strikes what lies under the finger without a flying body. One endless routine, started on
 * enable, polls the press, picks a target by ray cast, shows the shot, waits, deals the damage and
 * rests. Because the waits are part of that routine, a new shot cannot begin before the last one
 * has cooled down.
 */
#include "game/player/RemoteGun.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/player/FrameTimeWait.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/EffectPlayback.h"
#include "game/player/Raycaster.h"
#include "game/player/Strike.h"

namespace Client::Players::Weapons {

using Client::Weapons::IProjectileCollisionHandler;
using Client::Weapons::Strike;

void RemoteGun::OnEnable() { StartRoutine(Work()); }

Engine::Routine RemoteGun::Work() {
    for (;;) {
        if (isPressed()) {
            // Held by reference: the target may be destroyed during the delay.
            Engine::Ref<IProjectileCollisionHandler> handler = FindHandler();
            if (handler && handler->CanTakeDamage(_damageMethod)) {
                _playerHandView->PlayShot();
                if (_castFx) Client::Weapons::EffectPlayback::Play(*_castFx);
                Engine::Ref<Strike> strike = SpawnStrike(*handler);
                co_await Engine::Seconds{_playerHandView->shotDelay()};
                // The copy removes itself after its own lifetime, which may be shorter than the
                // shot delay, so it is checked again.
                if (strike) strike->Land();
                // The target chosen before the delay is struck, wherever the finger is now.
                if (handler) handler->TakeDamage(1, _damageMethod);
                co_await WaitFrameTimes(world().time(), _cooldownDuration);
            } else if (handler) {
                // No cool-down follows, so this is called again each frame while the finger stays
                // on a refusing target.
                _playerHandView->PlayFail();
            }
        }
        // Every pass ends here; without this wait an idle gun would loop for ever inside one
        // frame.
        co_await Engine::NextFrame{};
    }
}

IProjectileCollisionHandler* RemoteGun::FindHandler() const {
    Engine::RaycastHit hit;
    if (!raycaster().Enemy_MouseRaycast(hit)) return nullptr;
    return hit.sceneObject()->GetComponentInParent<IProjectileCollisionHandler>();
}

Strike* RemoteGun::SpawnStrike(IProjectileCollisionHandler& target) {
    // The handler is only an interface; the target's place is known only if the same object is
    // also a component.
    auto* body = dynamic_cast<Engine::Component*>(&target);
    if (!_strikeTemplate || !body) return nullptr;
    glm::vec3 at = body->transform().position();
    glm::vec3 away = at - transform().position();
    away.y = 0;
    // A target straight above or below leaves no horizontal direction. Under 0.001 units (squared
    // 1e-6) the gun's own forward is used, as a zero vector gives no rotation.
    if (glm::dot(away, away) < 1e-6f) away = transform().forward();
    return world().Instantiate(*_strikeTemplate, at, Engine::Math::LookRotation(away, Engine::Math::Up));
}

void RemoteGun::Fields(Engine::FieldVisitor& v) {
    v("_cooldownDuration", _cooldownDuration);
    v("_damageMethod", _damageMethod);
    v("_playerHandView", _playerHandView);
    v("_castFx", _castFx);
    v("_strikeTemplate", _strikeTemplate);
}

}  // namespace Client::Players::Weapons
