/*
 * Flies a projectile by its own simulation and turns the covered path into hits. Enabling takes
 * the start position from the transform, so the object must be placed before that and aimed at a
 * point after it. Each frame moves the body first and then tests for a collision; the first hit
 * deals damage, plays the effects and removes the object.
 */
#include "game/player/Projectile.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/IProjectileCollisionHandler.h"
#include "game/framework/BallisticsExtension.h"
#include "game/framework/IInjector.h"
#include "game/player/EffectPlayback.h"
#include "game/props/FxService.h"

namespace Client::Weapons {

void Projectile::Awake() {
    _fxService = GetComponent<IInjector>()->GetExternalLink<Services::FxService>();
}

void Projectile::OnEnable() {
    _position = transform().position();
    _collisionLastPoint = _position;
    world().Destroy(&sceneObject(), Lifetime);
}

void Projectile::SetVelocityToPoint(const glm::vec3& point, float speedMultiplier) {
    // A point 100 units away gives 100 × 0.05 = 5 seconds with multiplier 1 and 10 seconds with 2,
    // so a larger multiplier makes a slower, higher shot.
    float duration = glm::distance(_position, point) * 0.05f * speedMultiplier;
    _velocity = Quarn::BallisticsExtension::GetVelocity(_position, point, _gravity, duration);
}

void Projectile::Update() {
    float dt = world().time().deltaTime;
    // A projectile that Move has just removed must not hit anything in the same frame.
    if (!Move(dt)) return;
    CollisionUpdate(dt);
}

bool Projectile::Move(float dt) {
    // Semi-implicit Euler: the position moves with the new velocity.
    _velocity += _gravity * dt;
    _position += _velocity * dt;
    if (glm::length(_position) > MaxDistance) {
        world().Destroy(&sceneObject());
        return false;
    }
    if (_needRotationUpdate)
        transform().SetPositionAndRotation(_position, Engine::Math::LookRotation(_velocity, Engine::Math::Up));
    else
        transform().position(_position);
    return true;
}

void Projectile::CollisionUpdate(float dt) {
    _collisionTime += dt;
    if (_collisionTime <= HitTestInterval) return;
    // With frames of 0.02 s the sums are 0.02, 0.04 and 0.06: the third frame tests and carries
    // 0.01 over. After a frame of 0.12 s one test covers the whole path and 0.02 remains.
    _collisionTime = std::fmod(_collisionTime, HitTestInterval);
    DetectCollision();
    // The next test starts where this one ended, so no stretch of the path is left out.
    _collisionLastPoint = _position;
}

void Projectile::DetectCollision() {
    Engine::RaycastHit hit;
    if (!world().System<Engine::PhysicsWorld>().Linecast(_collisionLastPoint, _position, hit, _layerMask)) return;
    // The handler may sit on a parent of the collider that was hit. Without one no damage is
    // dealt, but the projectile still plays its effects and ends.
    if (auto* handler = hit.sceneObject()->GetComponentInParent<IProjectileCollisionHandler>())
        handler->TakeDamage(1, _damageMethod);
    glm::vec3 impact = hit.point + hit.normal * ImpactLift;
    _fxService->PlayWorld(_impactFxName, impact);
    PlayOwnImpact(impact);
    world().Destroy(&sceneObject());
}

void Projectile::PlayOwnImpact(const glm::vec3& position) {
    if (!_impactFx) return;
    // Left behind in the scene root, so it outlives the projectile's removal.
    Engine::Transform& flash = _impactFx->transform();
    flash.SetParent(nullptr);
    flash.SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
    EffectPlayback::Play(*_impactFx);
    world().Destroy(&_impactFx->sceneObject(), ImpactFxLifetime);
}

void Projectile::Fields(Engine::FieldVisitor& v) {
    v("_gravity", _gravity);
    v("_needRotationUpdate", _needRotationUpdate);
    v("_layerMask", _layerMask);
    v("_impactFxName", _impactFxName);
    v("_damageMethod", _damageMethod);
    v("_impactFx", _impactFx);
}

}  // namespace Client::Weapons
