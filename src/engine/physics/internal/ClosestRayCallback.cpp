/*
 * Narrows a ray to its nearest accepted hit: a reported hit either leaves the closest fraction as
 * it was or replaces it together with the object, collider and normal.
 */
#include "engine/physics/internal/ClosestRayCallback.h"

#include "engine/physics/internal/BulletScene.h"

namespace Engine {

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    // Compounds name the child they hit in the triangle index (their children are convex).
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = BulletScene::ColliderOf(object, child);
    // Returning the old fraction keeps the ray's reach, so a collider behind a rejected one can
    // still be found.
    if (!collider || !_filter.Accepts(*collider)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = &object;
    _collider = collider;
    _normal = normalInWorldSpace ? result.m_hitNormalLocal
                                 : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

}  // namespace Engine
