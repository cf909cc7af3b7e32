#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

struct BodyProxy;

// A rigid body: the colliders on its object and its descendants (down to the
// next body) are its parts. Its origin and centre of rotation are its
// object's origin; its inertia comes from its parts.
//
// A dynamic body drives its object: after each physics step its placement
// is written back. A kinematic body follows its object instead (animated
// ragdoll parts) and pushes dynamic ones without being pushed. Switching
// from kinematic to dynamic starts the body from rest where its object is.
//
// Drag: each physics step of length dt divides the velocity by
// (1 + drag × dt), given to Bullet as linear damping 1 − (1 + drag × dt)^(−1/dt),
// which Bullet applies per step as (1 − damping)^dt. Angular drag likewise
// for the angular velocity.
//
// Sleep: Bullet puts a body to sleep once it has moved slower than 0.8 units
// per second and turned slower than 1 radian per second for 2 seconds (with
// everything touching it); setting a velocity, a force or WakeUp wakes it.
//
// Velocities are in world space, angular velocity in radians per second.
// Values set before the body is enabled are kept for it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 velocity() const;
    void velocity(const glm::vec3& value);
    glm::vec3 angularVelocity() const;
    void angularVelocity(const glm::vec3& value);
    float drag() const { return _drag; }
    void drag(float value);
    float angularDrag() const { return _angularDrag; }
    void angularDrag(float value);
    bool isKinematic() const { return _isKinematic; }
    void isKinematic(bool value);
    float mass() const { return _mass; }
    void mass(float value);  // must be positive
    bool useGravity() const { return _useGravity; }
    void useGravity(bool value);
    // The body's placement as of the last physics step.
    glm::vec3 position() const;
    glm::quat rotation() const;

    // A plain force for the next physics step: a unit-mass body accelerates
    // by `force`. Forces added in FixedUpdate act in that step; kinematic
    // and not yet enabled bodies ignore them.
    void AddForce(const glm::vec3& force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;
    friend class CharacterJoint;

    // Hands mass, kinematic flag, gravity and drag to the Bullet body.
    void ApplyMotion(const glm::vec3& worldGravity, float fixedDeltaTime);
    void ApplyDamping(float fixedDeltaTime);
    void Refresh();

    glm::vec3 _velocity{0};
    glm::vec3 _angularVelocity{0};
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    std::unique_ptr<BodyProxy> _proxy;  // while enabled
};

}  // namespace Engine
