#pragma once
#include <memory>

#include <btBulletDynamicsCommon.h>

namespace Engine {

class Rigidbody;

// The Bullet constraint of a connected joint and the bodies it holds. The
// constraint is in Bullet's world only while it can act, that is while one
// of its bodies is dynamic: between two animated parts it would only be
// sorted and skipped every step.
struct JointProxy {
    std::unique_ptr<btConeTwistConstraint> constraint;
    Rigidbody* body = nullptr;
    Rigidbody* connected = nullptr;  // none: held to the world
    bool inWorld = false;
};

}  // namespace Engine
