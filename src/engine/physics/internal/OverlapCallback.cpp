/*
 * Turns the contact points between a query object and others into accepted colliders, appended to
 * the caller's vector.
 */
#include "engine/physics/internal/OverlapCallback.h"

#include "engine/physics/internal/BulletScene.h"

namespace Engine {

btScalar OverlapCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                          int, const btCollisionObjectWrapper* wrap1, int, int) {
    if (point.getDistance() > 0) return 0;
    // The query object can be on either side of the pair, so its address decides which side is the
    // other.
    const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &_query ? wrap1 : wrap0;
    Collider* collider = BulletScene::ColliderOf(*other->getCollisionObject(), other->getCollisionShape());
    if (collider && _filter.Accepts(*collider)) _found.push_back(collider);
    return 0;
}

}  // namespace Engine
