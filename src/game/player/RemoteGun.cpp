#include "game/player/RemoteGun.h"

#include "engine/core/World.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/player/FrameTimeWait.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/Raycaster.h"

namespace Client::Players::Weapons {

using Client::Weapons::IProjectileCollisionHandler;

void RemoteGun::OnEnable() { StartRoutine(Work()); }

Engine::Routine RemoteGun::Work() {
    for (;;) {
        if (isPressed()) {
            // Held by reference: the target may be destroyed during the delay.
            Engine::Ref<IProjectileCollisionHandler> handler = FindHandler();
            if (handler && handler->CanTakeDamage(_damageMethod)) {
                _playerHandView->PlayShot();
                co_await Engine::Seconds{_playerHandView->shotDelay()};
                // The target chosen before the delay is struck, wherever the finger is now.
                if (handler) handler->TakeDamage(1, _damageMethod);
                co_await WaitFrameTimes(world().time(), _cooldownDuration);
            } else if (handler) {
                _playerHandView->PlayFail();
            }
        }
        co_await Engine::NextFrame{};
    }
}

IProjectileCollisionHandler* RemoteGun::FindHandler() const {
    Engine::RaycastHit hit;
    if (!raycaster().Enemy_MouseRaycast(hit)) return nullptr;
    return hit.sceneObject()->GetComponentInParent<IProjectileCollisionHandler>();
}

void RemoteGun::Fields(Engine::FieldVisitor& v) {
    v("_cooldownDuration", _cooldownDuration);
    v("_damageMethod", _damageMethod);
    v("_playerHandView", _playerHandView);
}

}  // namespace Client::Players::Weapons
