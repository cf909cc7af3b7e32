/*
 * Builds the Bullet sphere for this collider and reports a new radius through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

void SphereCollider::radius(float value) {
    _radius = value;
    ShapeChanged();
}

void SphereCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    const glm::vec3 size = glm::abs(scale);
    // Absolute values let a mirrored axis count by its size: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    proxy.shape = std::make_unique<btSphereShape>(_radius * std::max({size.x, size.y, size.z}));
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_radius", _radius);
}

}  // namespace Engine
