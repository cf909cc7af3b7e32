#pragma once
#include <cstddef>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Rigidbody;

// The Bullet side of one enabled collider. Its shape is built in the
// collider's own space for the object's world scale and carries the
// Collider* as user pointer. A static collider owns a collision object; an
// attached one is a part of its body's shape instead.
struct ColliderProxy {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> triangles;  // mesh colliders: what the shape indexes
    std::unique_ptr<btCollisionObject> object;           // static colliders only
    Rigidbody* body = nullptr;                           // attached colliders only
    glm::vec3 scale{1};
    // Object placement and layer last handed to Bullet (statics), to notice moves.
    glm::mat4 placed{1};
    uint64_t placedVersion = 0;  // the transform's world version when `placed` was last compared
    int layer = 0;
    size_t staticIndex = 0;  // position in the physics world's list of statics
};

}  // namespace Engine
