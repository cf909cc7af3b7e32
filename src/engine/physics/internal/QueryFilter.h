#pragma once
#include <cstdint>

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

// Which colliders a query may report: a layer mask and the trigger rule.
// Bodies are tested by the union of their colliders' layers first, each
// collider then by its own layer.
struct QueryFilter {
    uint32_t mask;
    bool hitTriggers;

    bool Accepts(const btBroadphaseProxy& proxy) const {
        return (static_cast<uint32_t>(proxy.m_collisionFilterGroup) & mask) != 0;
    }
    bool Accepts(const Collider& collider) const {
        return ((mask >> collider.sceneObject().layer()) & 1u) && (hitTriggers || !collider.isTrigger());
    }
};

}  // namespace Engine
