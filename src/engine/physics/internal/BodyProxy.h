#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class CharacterJoint;
class Collider;

// The Bullet side of one enabled rigid body. The body lives as long as the
// component stays enabled (joints hold on to it); its shape is rebuilt when
// parts come and go: a lone part at the body's origin is used as it is,
// anything else goes into a compound.
struct BodyProxy {
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;
    std::vector<CharacterJoint*> joints;  // connected joints that hold this body
    // Placement last exchanged with the object, to notice moves by code.
    glm::vec3 placedPosition{0};
    glm::quat placedRotation{1, 0, 0, 0};
    uint64_t placedVersion = 0;  // the transform's world version when `placed` was last compared
    size_t index = 0;  // position in the physics world's list of bodies
};

}  // namespace Engine
