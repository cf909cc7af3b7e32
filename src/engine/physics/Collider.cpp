/*
 * Connects a collider to PhysicsWorld: enabling adds it, disabling removes it, and a changed field
 * asks for a rebuild. _proxy links the two sides and also names the body.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

namespace {
// Atomic, so colliders constructed on different threads still get distinct numbers.
std::atomic<uint64_t> nextSequence{0};
}

Collider::Collider() : _sequence(nextSequence++) {}

Collider::~Collider() = default;

void Collider::center(const glm::vec3& value) {
    _center = value;
    ShapeChanged();
}

void Collider::isTrigger(bool value) {
    _isTrigger = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return _proxy ? _proxy->body : nullptr; }

void Collider::OnEnable() { world().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Without a proxy there is no shape to rebuild, and the changed field simply stays stored.
    if (_proxy) world().System<PhysicsWorld>().RebuildCollider(*this);
}

void Collider::Fields(FieldVisitor& v) {
    v("_center", _center);
    v("_isTrigger", _isTrigger);
}

}  // namespace Engine
