#pragma once
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/QueryFilter.h"

namespace Engine {

// Collects the colliders that a query object touches or penetrates (Bullet
// also reports near misses within its contact threshold; those are dropped).
// The list may name a collider more than once.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& query, QueryFilter filter, std::vector<Collider*>& found)
        : _query(query), _filter(filter), _found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Accepts(*proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

private:
    const btCollisionObject& _query;
    QueryFilter _filter;
    std::vector<Collider*>& _found;
};

}  // namespace Engine
