/*
 * Links a body to another one, or to the world, with a Bullet cone-twist constraint. Enabling
 * registers the joint with PhysicsWorld; Connect then builds the constraint and lists the joint
 * with each body it holds, and Disconnect undoes both. Setters do not alter a live constraint but
 * drop it, so that the next Connect reads the new fields. SyncActivity separately decides whether
 * a connected constraint takes part in the simulation.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletScene.h"
#include "engine/physics/internal/JointProxy.h"

namespace Engine {

using BulletMath::ToBullet;

// Constructor and destructor are defined here because the header only declares JointProxy, and
// destroying the unique_ptr needs the full type.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::connectedBody(Rigidbody* value) {
    _connectedBody = value;
    SettingsChanged();
}

void CharacterJoint::anchor(const glm::vec3& value) {
    _anchor = value;
    SettingsChanged();
}

void CharacterJoint::axis(const glm::vec3& value) {
    _axis = value;
    SettingsChanged();
}

void CharacterJoint::swingLimit(float degrees) {
    _swingLimit = degrees;
    SettingsChanged();
}

void CharacterJoint::twistLimit(float degrees) {
    _twistLimit = degrees;
    SettingsChanged();
}

bool CharacterJoint::connected() const { return _proxy != nullptr; }

void CharacterJoint::OnEnable() { world().System<PhysicsWorld>().AddJoint(*this); }

void CharacterJoint::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->RemoveJoint(*this);
}

void CharacterJoint::SettingsChanged() {
    // An unconnected joint has nothing to drop; Connect will read the new value anyway.
    if (!_proxy) return;
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->DisconnectJoint(*this);
}

bool CharacterJoint::Connect(BulletScene& scene) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = _connectedBody.get();
    // A connected body that is set but has no proxy yet makes the joint wait, rather than tying it
    // to the world. A body cannot be joined to itself.
    if (!own || !own->_proxy || (other && !other->_proxy) || other == own) return false;
    btRigidBody& a = *own->_proxy->body;

    // The frame's x axis is the twist axis.
    const glm::vec3 axis = glm::length(_axis) > 0 ? glm::normalize(_axis) : glm::vec3(1, 0, 0);
    // Rotates x onto the twist axis. A zero axis cannot be normalized, so x itself stands in for
    // it.
    const glm::quat turn(glm::vec3(1, 0, 0), axis);
    // Bullet's body transform carries no scale, so it goes into the anchor: (0, 1, 0) at scale 2
    // becomes (0, 2, 0).
    const btTransform frameA(ToBullet(turn), ToBullet(_anchor * transform().lossyScale()));
    auto proxy = std::make_unique<JointProxy>();
    if (other) {
        btRigidBody& b = *other->_proxy->body;
        // The same world frame as seen from b, which makes the current pose the rest pose.
        // Unrotated, with a at x = 0, b at x = 3 and frameA at x = 1, frameB lies at x = -2.
        const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
        proxy->constraint = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    } else {
        proxy->constraint = std::make_unique<btConeTwistConstraint>(a, frameA);
    }
    const float swing = glm::radians(_swingLimit);
    proxy->constraint->setLimit(swing, swing, glm::radians(_twistLimit));
    proxy->body = own;
    proxy->connected = other;
    own->_proxy->joints.push_back(this);
    if (other) other->_proxy->joints.push_back(this);
    // Stored before SyncActivity, which returns at once without a _proxy.
    _proxy = std::move(proxy);
    SyncActivity(scene);
    return true;
}

void CharacterJoint::Disconnect(BulletScene& scene) {
    if (!_proxy) return;
    // Bullet keeps a plain pointer to the constraint, so it has to leave the world before the
    // reset below destroys it.
    if (_proxy->inWorld) scene.dynamics().removeConstraint(_proxy->constraint.get());
    for (Rigidbody* held : {_proxy->body, _proxy->connected}) {
        // A joint to the world has no second body, and a body without a proxy has no list to
        // clean.
        if (!held || !held->_proxy) continue;
        auto& joints = held->_proxy->joints;
        joints.erase(std::find(joints.begin(), joints.end(), this));
    }
    _proxy.reset();
}

void CharacterJoint::SyncActivity(BulletScene& scene) {
    if (!_proxy) return;
    const bool acts = !_proxy->body->isKinematic() || (_proxy->connected && !_proxy->connected->isKinematic());
    // Keeps the constraint from being added or removed twice when nothing has changed.
    if (acts == _proxy->inWorld) return;
    // Linked bodies never collide; two animated parts form no pair anyway.
    if (acts) scene.dynamics().addConstraint(_proxy->constraint.get(), true);
    else scene.dynamics().removeConstraint(_proxy->constraint.get());
    _proxy->inWorld = acts;
}

void CharacterJoint::Fields(FieldVisitor& v) {
    v("_connectedBody", _connectedBody);
    v("_anchor", _anchor);
    v("_axis", _axis);
    v("_swingLimit", _swingLimit);
    v("_twistLimit", _twistLimit);
}

}  // namespace Engine
