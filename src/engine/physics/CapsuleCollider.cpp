/*
 * Makes a Bullet capsule along one of three axes from radius, tip-to-tip height and direction;
 * each setter reports the change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

void CapsuleCollider::radius(float value) {
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::height(float value) {
    _height = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    _direction = value;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    const glm::vec3 size = glm::abs(scale);
    // Out-of-range directions use the nearest axis, so 5 acts as 2.
    const int axis = std::clamp(_direction, 0, 2);
    // The cross-section must stay round, so the larger scale across the axis wins. Radius 0.5 and
    // height 2 along y at scale (1, 2, 3) give radius 1.5 and a straight part of 4 - 3 = 1.
    const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = _radius * across;
    // Bullet measures the straight part only.
    const float straight = std::max(0.0f, _height * size[axis] - 2 * radius);
    if (axis == 0) proxy.shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    else if (axis == 1) proxy.shape = std::make_unique<btCapsuleShape>(radius, straight);
    else proxy.shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_radius", _radius);
    v("_height", _height);
    v("_direction", _direction);
}

}  // namespace Engine
