/*
 * Fires projectiles from one endless routine that starts when the weapon is enabled. Process takes
 * a round from the clip for each shot, waits for the animation to reach its release, then calls
 * Shot. Once the clip is empty it waits in Reload, which fills the clip again.
 */
#include "game/player/Gun.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "game/player/EffectPlayback.h"
#include "game/player/FrameTimeWait.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/Projectile.h"
#include "game/player/Raycaster.h"

namespace Client::Players::Weapons {

void Gun::OnEnable() {
    // Filled before the routine starts, since its first step reads the count at once and would
    // otherwise see what was left at the last disable.
    _clipAmount = _clipCapacity;
    StartRoutine(Process());
}

Engine::Routine Gun::Process() {
    for (;;) {
        while (_clipAmount <= 0) co_await Reload();
        if (isPressed()) {
            // The shot counts from the start of its animation; lifting the
            // finger during the delay no longer holds it back.
            --_clipAmount;
            _playerHandsView->PlayShot();
            co_await Engine::Seconds{_playerHandsView->shotDelay()};
            Shot();
            co_await Engine::Seconds{_rateOfFire};
        }
        // Also reached while the finger is up; without this wait the idle loop would spin within
        // one frame.
        co_await Engine::NextFrame{};
    }
}

Engine::Routine Gun::Reload() {
    co_await WaitFrameTimes(world().time(), _clipCooldown);
    _clipAmount = _clipCapacity;
    // An empty clip with no pause would refill for ever within one frame.
    if (_clipAmount <= 0 && _clipCooldown <= 0) co_await Engine::NextFrame{};
}

void Gun::Shot() {
    auto* projectile = world().Instantiate(*_projectileTemplate, _point->position(),
                                           Engine::Math::LookRotation(_point->forward(), Engine::Math::Up));
    // Set first, so that a ray that hits nothing still leaves the projectile flying along the line
    // of sight. Only a hit goes on to aim it at the point struck.
    projectile->velocity(raycaster().GetMouseRay().direction * LaunchSpeed);
    Engine::RaycastHit hit;
    if (raycaster().GroundEnemy_MouseRaycast(hit)) projectile->SetVelocityToPoint(hit.point, _speedMultilier);
    if (_flashFx) Client::Weapons::EffectPlayback::Play(*_flashFx);
}

void Gun::Fields(Engine::FieldVisitor& v) {
    v("_projectileTemplate", _projectileTemplate);
    v("_point", _point);
    v("_clipCooldown", _clipCooldown);
    v("_clipCapacity", _clipCapacity);
    v("_rateOfFire", _rateOfFire);
    v("_speedMultilier", _speedMultilier);
    v("_flashFx", _flashFx);
    v("_playerHandsView", _playerHandsView);
}

}  // namespace Client::Players::Weapons
