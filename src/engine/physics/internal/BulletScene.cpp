#include "engine/physics/internal/BulletScene.h"

namespace Engine {

BulletScene::BulletScene() {
    // Static colliders update their bounds themselves when they move.
    _dynamics.setForceUpdateAllAabbs(false);
    _queryObject.setCollisionShape(&_querySphere);
    _queryObject.setUserIndex(Query);
    _dynamics.getPairCache()->setOverlapFilterCallback(&_movablePairs);
    // A moving body's bounds reach a step ahead along its motion, so a walking
    // character's parts leave their bounds (and are looked up again) less often.
    _broadphase.setVelocityPrediction(1);
}

btDefaultCollisionConstructionInfo BulletScene::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

bool BulletScene::MovablePairs::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
    return !first || !second || !first->isStaticOrKinematicObject() || !second->isStaticOrKinematicObject();
}

void BulletScene::Dynamics::updateAabbs() {
    // Kinematic bodies have no mass, which Bullet counts as static: this list holds only dynamic ones.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject()) updateSingleAabb(body);
    }
}

BulletScene::~BulletScene() = default;

Collider* BulletScene::ColliderOf(const btCollisionObject& object, const btCollisionShape* leaf) {
    if (object.getUserIndex() == StaticCollider) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != Body || !leaf) return nullptr;
    return static_cast<Collider*>(leaf->getUserPointer());
}

Collider* BulletScene::ColliderOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (object.getUserIndex() == Body && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return ColliderOf(object, shape);
}

btCollisionObject& BulletScene::QuerySphere(const btVector3& center, btScalar radius) {
    _querySphere.setUnscaledRadius(radius);
    _queryObject.getWorldTransform().setIdentity();
    _queryObject.getWorldTransform().setOrigin(center);
    return _queryObject;
}

}  // namespace Engine
