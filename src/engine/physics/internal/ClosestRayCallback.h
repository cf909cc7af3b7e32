#pragma once
#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/QueryFilter.h"

namespace Engine {

// Bullet's closest-hit ray callback, reporting the nearest collider that
// passes the filter (a rejected part of a body does not stop the ray).
class ClosestRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRayCallback(QueryFilter filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Accepts(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* collider() const { return _collider; }
    const btVector3& normal() const { return _normal; }

private:
    QueryFilter _filter;
    Collider* _collider = nullptr;
    btVector3 _normal{0, 0, 0};
};

}  // namespace Engine
