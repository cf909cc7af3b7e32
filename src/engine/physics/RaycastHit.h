#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

class Rigidbody;

// What a ray cast or line cast hit: the nearest collider along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};   // where the ray meets the collider's surface, in world space
    glm::vec3 normal{0};  // the surface normal there, unit length, facing the ray
    float distance = 0;   // from the ray's origin to `point`

    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    SceneObject* sceneObject() const { return collider ? &collider->sceneObject() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace Engine
