/*
 * Enters each collider kind, the rigid body and the character joint in the type registry, with one
 * Register call per class. A new physics component needs its own call here to be registered along
 * with them.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<MeshCollider>();
    TypeRegistry::Register<ConvexHullCollider>();
    TypeRegistry::Register<Rigidbody>();
    TypeRegistry::Register<CharacterJoint>();
}

}  // namespace Engine
