/*
 * Builds the layout as a plain Bullet world and runs the queries and steps that the wrapper is
 * compared with. The Bullet world holds bare pointers, while the vectors own the shapes, static
 * objects and bodies. Start transforms are recorded at construction in the same order as the
 * bodies, and Reset pairs the two by index.
 */
#include "RawBullet.h"

namespace {
btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Counts contact points, not objects, so one object can add more than one. A positive distance
// means a gap between the surfaces, and such points are left out.
struct CountContacts : btCollisionWorld::ContactResultCallback {
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) ++count;
        return 0;
    }
};
}  // namespace

RawBullet::RawBullet(const BenchLayout& layout) {
    _dynamics.setGravity({0, -9.81f, 0});
    for (const auto& box : layout.statics) {
        // Bullet's box takes half extents: a width of 2.5 becomes 1.25.
        _shapes.push_back(std::make_unique<btBoxShape>(ToBullet(box.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.position)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        _dynamics.addCollisionObject(object.get());
        _statics.push_back(std::move(object));
    }
    for (const auto& body : layout.bodies) {
        if (body.ball) _shapes.push_back(std::make_unique<btSphereShape>(body.size / 2));
        else _shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1) * body.size / 2));
        btVector3 inertia;
        // A dynamic body needs its inertia from shape and mass; with zero inertia Bullet would not
        // let it turn under contacts.
        _shapes.back()->calculateLocalInertia(1, inertia);
        // Without a motion state, the start placement comes from the info, and Reset can write the
        // body's transform directly.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, _shapes.back().get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(body.position));
        _starts.push_back(info.m_startWorldTransform);
        auto rigid = std::make_unique<btRigidBody>(info);
        _dynamics.addRigidBody(rigid.get());
        _bodies.push_back(std::move(rigid));
    }
    // This object is never added to the world; contactTest only needs its shape and transform.
    _queryObject.setCollisionShape(&_querySphere);
}

RawBullet::~RawBullet() {
    // The vectors are declared after _dynamics and so are destroyed before it. Without these
    // removals the world's destructor would walk over freed objects.
    for (auto& body : _bodies) _dynamics.removeRigidBody(body.get());
    for (auto& object : _statics) _dynamics.removeCollisionObject(object.get());
}

bool RawBullet::Raycast(const BenchLayout::Ray& ray, btVector3& point) {
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction * BenchLayout::RayLength);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    _dynamics.rayTest(from, to, callback);
    // Holds a hit position only when the method returns true.
    point = callback.m_hitPointWorld;
    return callback.hasHit();
}

int RawBullet::OverlapSphere(const btVector3& centre, btScalar radius) {
    // One sphere is resized for each query instead of creating a new shape.
    _querySphere.setUnscaledRadius(radius);
    _queryObject.getWorldTransform().setOrigin(centre);
    CountContacts callback;
    _dynamics.contactTest(&_queryObject, callback);
    return callback.count;
}

void RawBullet::Reset() {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        _bodies[i]->setWorldTransform(_starts[i]);
        _bodies[i]->setLinearVelocity({0, 0, 0});
        _bodies[i]->setAngularVelocity({0, 0, 0});
        // Forces the body awake, since Bullet does not move a sleeping body.
        _bodies[i]->activate(true);
    }
}
