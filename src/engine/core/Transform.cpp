/*
 * Stores placement as local values and derives world values by walking up the parents, which are
 * looked up through the owning scene object. Setters for world values convert into the parent's
 * space and store the local result. Each change calls Touch, which takes the next number from one
 * counter shared by all transforms. worldVersion turns those numbers into a single stamp for the
 * whole chain, and the cached world matrix and rotation are rebuilt only when that stamp differs
 * from the one they were built at.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

// Touching here makes every version at least 1, so 0 can stand for a cache that was never filled.
Transform::Transform(SceneObject& owner) : Object(owner, 0), _owner(owner) { Touch(); }

const std::string& Transform::name() const { return _owner.name(); }
void Transform::name(std::string value) { _owner.name(std::move(value)); }

glm::vec3 Transform::localEulerAngles() const { return Math::EulerAngles(_localRotation); }
void Transform::localEulerAngles(const glm::vec3& degrees) { localRotation(Math::Euler(degrees)); }

// Scale applies to a point first, then rotation, then translation. With position (1,0,0), scale 2
// and no rotation, the point (1,0,0) goes to (3,0,0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

const glm::mat4& Transform::WorldMatrix() const {
    const uint64_t version = worldVersion();
    if (_worldAt != version) {
        const Transform* up = parent();
        // The recursion stops early at an ancestor whose own matrix is still current, so siblings
        // share the work done above them.
        _world = up ? up->WorldMatrix() * localMatrix() : localMatrix();
        _worldAt = version;
    }
    return _world;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    Transform* up = parent();
    return up ? up->TransformPoint(_localPosition) : _localPosition;
}

// Only the parent's matrix is used, so the object's own rotation and scale do not affect the
// result.
void Transform::position(const glm::vec3& value) {
    Transform* up = parent();
    localPosition(up ? up->InverseTransformPoint(value) : value);
}

glm::quat Transform::rotation() const {
    const Transform* up = parent();
    if (!up) return _localRotation;
    const uint64_t version = worldVersion();
    if (_worldRotationAt != version) {
        _worldRotation = up->rotation() * _localRotation;
        _worldRotationAt = version;
    }
    return _worldRotation;
}

void Transform::rotation(const glm::quat& value) {
    Transform* up = parent();
    // Solves parent * local = value for local. Normalizing keeps rounding errors from building up
    // over repeated turns.
    _localRotation = glm::normalize(up ? glm::inverse(up->rotation()) * value : value);
    Touch();
}

glm::vec3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::eulerAngles(const glm::vec3& degrees) { rotation(Math::Euler(degrees)); }

// Multiplies the scales axis by axis and ignores rotations between the levels: own scale (3,1,1)
// under a parent of (2,1,1) gives (6,1,1).
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = _localScale;
    for (Transform* at = parent(); at; at = at->parent()) s *= at->_localScale;
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    position(p);
    rotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * Math::Forward; }
void Transform::forward(const glm::vec3& direction) { rotation(Math::LookRotation(direction, Math::Up)); }
glm::vec3 Transform::right() const { return rotation() * Math::Right; }
glm::vec3 Transform::up() const { return rotation() * Math::Up; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // The fourth component 1 lets the translation apply to points; TransformVector passes 0 and so
    // leaves it out.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& upHint) {
    glm::vec3 direction = worldPoint - position();
    // A target at almost the same place gives no direction to look in, so the rotation stays as it
    // is.
    if (glm::length(direction) < 1e-6f) return;
    rotation(Math::LookRotation(direction, upHint));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat delta = Math::Euler(eulerDegrees);
    // The side of the product picks the axes: delta on the left turns about world axes, on the
    // right about the object's own.
    if (worldSpace) rotation(delta * rotation());
    else localRotation(_localRotation * delta);
}

void Transform::Translate(const glm::vec3& offset, bool worldSpace) {
    // A local offset is turned but not scaled, so its length stays in world units whatever the
    // object's scale.
    position(position() + (worldSpace ? offset : TransformDirection(offset)));
}

Transform* Transform::parent() const { return _owner.parent() ? &_owner.parent()->transform() : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* target = newParent ? &newParent->sceneObject() : nullptr;
    if (target == _owner.parent()) return;
    for (SceneObject* at = target; at; at = at->parent())
        if (at == &_owner) return;  // never under its own descendant

    // Read before the release, which clears the parent that these values are derived from.
    glm::vec3 p = position();
    glm::quat q = rotation();
    glm::vec3 s = lossyScale();

    World& world = _owner.world();
    std::unique_ptr<SceneObject> self =
        _owner.parent() ? _owner.parent()->ReleaseChild(_owner, CoreKey{}) : world.ReleaseRoot(_owner, CoreKey{});
    if (!self) return;  // a detached root: its holder owns it

    if (target) target->AdoptChild(std::move(self), CoreKey{});
    else world.AdoptRoot(std::move(self), CoreKey{});

    // Without this the local values stay as they were, and the object moves along with its new
    // parent's space.
    if (worldPositionStays) {
        position(p);
        rotation(q);
        glm::vec3 parentScale = target ? target->transform().lossyScale() : glm::vec3(1);
        // World scale 6 under a parent of scale 2 becomes local 3. An axis where the parent's
        // scale is 0 cannot be divided and takes the world value as it is.
        localScale(glm::vec3(parentScale.x != 0 ? s.x / parentScale.x : s.x,
                             parentScale.y != 0 ? s.y / parentScale.y : s.y,
                             parentScale.z != 0 ? s.z / parentScale.z : s.z));
    }
    // Comes last, so that anything the refresh sets off finds the object under its new parent with
    // its final placement.
    if (_owner.live()) world.RefreshState(_owner, CoreKey{});
}

int Transform::childCount() const { return _owner.childCount(); }
Transform* Transform::GetChild(int index) const {
    SceneObject* child = _owner.child(index);
    return child ? &child->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return _owner.siblingIndex(); }
void Transform::SetSiblingIndex(int index) { _owner.siblingIndex(index); }

Transform* Transform::root() const {
    const Transform* at = this;
    while (at->parent()) at = at->parent();
    return const_cast<Transform*>(at);
}

Transform* Transform::Find(const std::string& path) const {
    SceneObject* found = _owner.Find(path);
    return found ? &found->transform() : nullptr;
}

uint64_t Transform::worldVersion() const {
    if (_worldVersionAt != s_versions) {
        const Transform* up = parent();
        // The newest change in the chain wins: with own version 5 and a parent at 3 the result is
        // 5; once the parent moves and takes 9 it is 9, and matrices built at 5 are stale. This
        // relies on a change of parent touching the object, as otherwise a new parent with an
        // older version would go unnoticed.
        _worldVersion = up ? std::max(_version, up->worldVersion()) : _version;
        _worldVersionAt = s_versions;
    }
    return _worldVersion;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

}  // namespace Engine
