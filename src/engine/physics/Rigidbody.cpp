/*
 * Holds a body's motion settings and passes them to Bullet while the body is enabled. PhysicsWorld
 * gives it a proxy on enabling and takes it back on disabling; without one, the getters answer
 * from the component's fields or transform. Changes to mass, gravity use or kinematic state go
 * through Refresh to PhysicsWorld::RefreshBody, which calls ApplyMotion, while velocity and drag
 * reach the Bullet body directly.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"

namespace Engine {

using BulletMath::ToBullet;
using BulletMath::ToGlm;

namespace {
// Bullet takes a mass of zero to mean an immovable body, so the mass is kept above it.
constexpr float kMinimumMass = 1e-7f;

// Bullet scales velocity by (1 - damping)^dt each step; we want 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Raised to dt, the base 1 - damping gives back 1 / (1 + drag dt). For drag 1 and dt 0.02 the
    // damping is 1 - 1.02^-50, about 0.63, and one step keeps 1 / 1.02, about 0.98, of the speed.
    return 1 - std::pow(1 + drag * dt, -1 / dt);
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

glm::vec3 Rigidbody::velocity() const { return _proxy ? ToGlm(_proxy->body->getLinearVelocity()) : _velocity; }

void Rigidbody::velocity(const glm::vec3& value) {
    // Without a proxy the value waits here until AddBody applies it.
    _velocity = value;
    if (!_proxy || _isKinematic) return;
    _proxy->body->setLinearVelocity(ToBullet(value));
    _proxy->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return _proxy ? ToGlm(_proxy->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::angularVelocity(const glm::vec3& value) {
    _angularVelocity = value;
    if (!_proxy || _isKinematic) return;
    _proxy->body->setAngularVelocity(ToBullet(value));
    _proxy->body->activate(true);
}

void Rigidbody::drag(float value) {
    _drag = std::max(0.0f, value);
    // Damping depends on the fixed step, and can be replaced without taking the body out of the
    // scene.
    if (_proxy) ApplyDamping(world().time().fixedDeltaTime);
}

void Rigidbody::angularDrag(float value) {
    _angularDrag = std::max(0.0f, value);
    if (_proxy) ApplyDamping(world().time().fixedDeltaTime);
}

void Rigidbody::isKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    Refresh();
}

void Rigidbody::mass(float value) {
    _mass = std::max(kMinimumMass, value);
    Refresh();
}

void Rigidbody::useGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    Refresh();
}

glm::vec3 Rigidbody::position() const {
    return _proxy ? ToGlm(_proxy->body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return _proxy ? ToGlm(_proxy->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (!_proxy || _isKinematic) return;
    // The force adds to others given before the next step, after which Bullet clears them.
    _proxy->body->applyCentralForce(ToBullet(force));
    _proxy->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return _proxy && _proxy->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (_proxy) _proxy->body->activate(true);
}

void Rigidbody::OnEnable() { world().System<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    // FindSystem is used so that disabling a body does not create a physics world just to leave
    // it.
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->RemoveBody(*this);
}

void Rigidbody::Refresh() {
    if (_proxy) world().System<PhysicsWorld>().RefreshBody(*this);
}

void Rigidbody::ApplyMotion(const glm::vec3& worldGravity, float fixedDeltaTime) {
    btRigidBody& body = *_proxy->body;
    const btVector3 zero(0, 0, 0);
    if (_isKinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, zero);
        body.setLinearVelocity(zero);
        body.setAngularVelocity(zero);
        // Bullet must not put a kinematic body to sleep, since its object may be moved at any
        // time.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet gives a kinematic body the speed it was moved at; ours start from rest.
        if (body.isKinematicObject()) {
            body.setLinearVelocity(zero);
            body.setAngularVelocity(zero);
        }
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        // A solid ball has inertia 2/5 m r², which is 0.1 m for radius 0.5. The empty shape has
        // none to calculate.
        if (_proxy->parts.empty()) inertia.setValue(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);  // a ball of radius 0.5
        else body.getCollisionShape()->calculateLocalInertia(_mass, inertia);
        body.setMassProps(_mass, inertia);
        // Any refresh wakes a dynamic body and restarts its time to sleep.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    // Gravity after the mass: Bullet stores it as a force.
    if (_useGravity) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag set above keeps Bullet from putting the world's gravity back when the body is added
    // to the scene after this.
    body.setGravity(_useGravity && !_isKinematic ? ToBullet(worldGravity) : zero);
    ApplyDamping(fixedDeltaTime);
}

void Rigidbody::ApplyDamping(float fixedDeltaTime) {
    _proxy->body->setDamping(DampingFor(_drag, fixedDeltaTime), DampingFor(_angularDrag, fixedDeltaTime));
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("_mass", _mass);
    v("_drag", _drag);
    v("_angularDrag", _angularDrag);
    v("_useGravity", _useGravity);
    v("_isKinematic", _isKinematic);
}

}  // namespace Engine
