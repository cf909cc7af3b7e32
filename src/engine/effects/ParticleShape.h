#pragma once
#include <glm/glm.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/effects/IMeshSurface.h"

namespace Engine {

class MeshSurfaceSampler;
class Random;

// Authored as integers, in this order: 0 point, 1 sphere, 2 cone, 3 box, 4 mesh surface.
enum class ParticleShapeType { Point, Sphere, Cone, Box, MeshSurface };

// Where new particles appear and which way they start moving. Shapes sit at
// the effect's origin in its local space: the cone opens along local +z, the
// box emits along local +z. A mesh surface emits along the triangle normals.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;         // sphere, cone base
    float angle = 25;         // cone half-angle, degrees
    glm::vec3 size{1};        // box
    Ref<IMeshSurface> mesh;   // mesh surface; emits from the origin while none is bound

    struct Spawn {
        glm::vec3 position;
        glm::vec3 direction;
        bool worldSpace;  // mesh points are world points; the others are local
    };
    // `surface` is the prepared sampler of `mesh`, or null.
    Spawn Sample(Random& random, const MeshSurfaceSampler* surface) const;

    void Fields(FieldVisitor& v) {
        v("type", type);
        v("radius", radius);
        v("angle", angle);
        v("size", size);
        v("mesh", mesh);
    }
};

}  // namespace Engine
