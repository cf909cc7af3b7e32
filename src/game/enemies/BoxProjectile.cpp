/*
 * Moves a crate by a launch velocity plus a force applied in each physics step, and ends its
 * flight once, through Kill. Three ways lead there: reaching the victim, touching land, or being
 * damaged from outside. _isAlive guards them all, so the break-up runs a single time per flight.
 * Kill leaves the object in the world, and the timer started in OnEnable removes it together with
 * its pieces.
 */
#include "game/enemies/BoxProjectile.h"

#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/IEnemyTarget.h"

namespace Client::Enemies {

namespace {
glm::vec3 RandomUnit(Engine::Random& random) {
    // Draws points in a cube and keeps those inside the unit ball, so that directions toward the
    // corners are not favoured: (0.9, 0.9, 0.9) has length 1.56 and is drawn again. Very short
    // vectors are refused too, as dividing by them is unreliable.
    for (;;) {
        const glm::vec3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        const float length = glm::length(v);
        if (length > 0.01f && length <= 1.0f) return v / length;
    }
}
}  // namespace

void BoxProjectile::Fields(Engine::FieldVisitor& v) {
    v("_gravity", _gravity);
    v("_body", _body);
    v("_landMask", _landMask);
    v("_landRadius", _landRadius);
}

void BoxProjectile::OnEnable() {
    world().Destroy(&sceneObject(), LifeSeconds);
    _isAlive = true;
}

void BoxProjectile::FixedUpdate() {
    if (!_isAlive) return;
    if (_body) _body->AddForce(_gravity);
    // The victim is tested before the ground, so a crate that meets both in the same step still
    // hurts.
    if (ReachedVictim()) {
        _victim->TakeDamage(HitDamage);
        Kill();
    } else if (Landed()) {
        Kill();
    }
}

bool BoxProjectile::Landed() {
    if (_landMask.value == 0) return false;
    world().System<Engine::PhysicsWorld>().OverlapSphere(transform().position(), _landRadius, _touching, _landMask);
    // The crate's own shapes lie within the sphere as well and must not count as ground.
    for (Engine::Collider* collider : _touching)
        if (!collider->transform().IsChildOf(transform())) return true;
    return false;
}

glm::vec3 BoxProjectile::position() const { return transform().position(); }

glm::vec3 BoxProjectile::velocity() const { return _isAlive && _body ? _body->velocity() : glm::vec3(0); }

bool BoxProjectile::ReachedVictim() const {
    if (!_victim || !_victim->isAlive()) return false;
    // The crate is aimed one unit above the victim's feet.
    const glm::vec3 aim = _victim->transform().position() + glm::vec3(0, 1, 0);
    return glm::distance(transform().position(), aim) < _victim->radius();
}

void BoxProjectile::SetVelocityWithPoint(const glm::vec3& point) {
    if (!_body) return;
    const float t = FlightSeconds;
    // Solves point = start + v*t + g*t*t/2 for v. With gravity -10 and 4 seconds, a point 8 units
    // ahead at equal height needs 2 forward and 20 upward.
    _body->velocity((point - transform().position() - 0.5f * _gravity * t * t) / t);
}

void BoxProjectile::TakeDamage(int, const std::string&) {
    // The amount is ignored: one hit of whatever size breaks the crate.
    if (_isAlive) Kill();
}

void BoxProjectile::Kill() {
    _isAlive = false;
    world().System<Engine::SoundBank>().Play("box-break");
    if (_body) {
        // Still for the rest of the frame; gone at its end.
        _body->isKinematic(true);
        world().Destroy(_body.get());
    }
    // From here on the crate has no body to push or to read a velocity from.
    _body = nullptr;
    // The whole crate's own shape would hang in the air where it broke.
    for (Engine::Collider* own : sceneObject().GetComponents<Engine::Collider>()) own->enabled(false);
    Engine::Random& random = world().random();
    Engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        // Each direct child gets a body of its own, with a random spin and a random push of length
        // one.
        auto* piece = self.GetChild(i)->sceneObject().AddComponent<Engine::Rigidbody>();
        piece->angularVelocity(RandomUnit(random));
        piece->velocity(RandomUnit(random));
    }
}

}  // namespace Client::Enemies
