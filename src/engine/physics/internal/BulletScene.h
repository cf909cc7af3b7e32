#pragma once
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace Engine {

class Collider;

// Bullet's dynamics world with everything it needs, and the lookup from
// what Bullet reports back to our colliders.
class BulletScene {
public:
    // What a collision object stands for (its user index); its user pointer
    // is the Collider* of a static collider or the Rigidbody* of a body.
    enum ObjectKind { StaticCollider = 1, Body = 2, Query = 3 };

    BulletScene();
    ~BulletScene();
    btDiscreteDynamicsWorld& dynamics() { return _dynamics; }
    const btDiscreteDynamicsWorld& dynamics() const { return _dynamics; }

    // The collider behind a collision object; `leaf` is the (child) shape that
    // was touched when Bullet tells it, `childIndex` a compound's child index.
    static Collider* ColliderOf(const btCollisionObject& object, const btCollisionShape* leaf);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);

    // The sphere that overlap queries test with, placed and sized.
    btCollisionObject& QuerySphere(const btVector3& center, btScalar radius);

private:
    // Admits a pair only where the layers collide and at least one side can
    // be moved by contact: two static or kinematic objects (an animated
    // character's parts against each other or the floor) never form a pair,
    // so their contacts are not computed every step for nothing.
    struct MovablePairs final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // Bullet's world, except that a step renews only the bounds of awake
    // dynamic bodies: static colliders and kinematic bodies move only when
    // the physics world places them, which renews their bounds then (Bullet
    // would compute every animated part's bounds a second time each step).
    struct Dynamics final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
    };

    // Bullet builds its contact and pair pools whole when a world is made
    // (4096 of each by default: milliseconds of every level load, megabytes
    // resident); a level needs a few hundred, and a full pool falls back to
    // the heap rather than failing.
    static btDefaultCollisionConstructionInfo PoolSizes();

    btDefaultCollisionConfiguration _configuration{PoolSizes()};
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    Dynamics _dynamics{&_dispatcher, &_broadphase, &_solver, &_configuration};
    btSphereShape _querySphere{1};
    btCollisionObject _queryObject;
    MovablePairs _movablePairs;
};

}  // namespace Engine
