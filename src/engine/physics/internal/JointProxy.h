#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace Engine {

class Rigidbody;

// The Bullet constraint of a connected joint and the bodies it holds.
struct JointProxy {
    std::unique_ptr<btConeTwistConstraint> constraint;
    const Rigidbody* body = nullptr;
    const Rigidbody* connected = nullptr;  // none: held to the world
};

}  // namespace Engine
