#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "BenchLayout.h"

// The bench world built on Bullet directly, as a program without our
// wrapper would: default configuration, one collision object per static box.
class RawBullet {
public:
    explicit RawBullet(const BenchLayout& layout);
    ~RawBullet();

    bool Raycast(const BenchLayout::Ray& ray, btVector3& point);
    int OverlapSphere(const btVector3& centre, btScalar radius);
    void Step() { _dynamics.stepSimulation(0.02f, 0); }
    // Puts the bodies back where they started, at rest.
    void Reset();

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _dynamics{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<btTransform> _starts;
    btSphereShape _querySphere{1};
    btCollisionObject _queryObject;
};
