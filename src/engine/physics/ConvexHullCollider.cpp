#include "engine/physics/ConvexHullCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

namespace {
// Thin skin around the hull: Bullet's default (0.04) would float small pieces visibly above the ground.
constexpr float kMargin = 0.01f;
}  // namespace

void ConvexHullCollider::points(std::vector<glm::vec3> value) {
    _points = std::move(value);
    ShapeChanged();
}

void ConvexHullCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    if (_points.size() < 4) {
        proxy.shape = std::make_unique<btEmptyShape>();
        return;
    }
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar));
    auto hull = std::make_unique<btConvexHullShape>(&_points[0].x, static_cast<int>(_points.size()), sizeof(glm::vec3));
    hull->setLocalScaling(BulletMath::ToBullet(scale));
    // Keep only the hull's corners: every contact query walks them all.
    hull->optimizeConvexHull();
    if (hull->getNumPoints() < 4) {
        proxy.shape = std::make_unique<btEmptyShape>();
        return;
    }
    hull->setMargin(kMargin);
    proxy.shape = std::move(hull);
}

void ConvexHullCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_points", _points);
}

}  // namespace Engine
