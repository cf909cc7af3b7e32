#pragma once
#include <glm/glm.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/effects/IMeshSurface.h"

namespace Engine {

class MeshSurfaceSampler;
class Random;

// Authored as integers, in this order: 0 point, 1 sphere, 2 cone, 3 box, 4 mesh surface, 5 circle.
enum class ParticleShapeType { Point, Sphere, Cone, Box, MeshSurface, Circle };

// Where new particles appear and which way they start moving. Shapes sit at
// the effect's origin in its local space: the cone opens along local +z, the
// box emits along local +z, the circle lies in the local xz plane and emits
// outwards from its centre. A mesh surface emits along the triangle normals.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;         // sphere, cone base, circle
    // Share of the radius that emits, from the rim inwards: 1 the whole
    // volume or disc, 0 the surface or rim only (sphere, cone, circle).
    float radiusThickness = 1;
    // Circle: 0 places each particle at a random angle; a step in (0, 1]
    // places the particles one after another that share of a turn apart,
    // so a burst of 1 / step particles makes an even ring.
    float arcStep = 0;
    float angle = 25;         // cone half-angle, degrees
    glm::vec3 size{1};        // box
    Ref<IMeshSurface> mesh;   // mesh surface; emits from the origin while none is bound

    struct Spawn {
        glm::vec3 position;
        glm::vec3 direction;
        bool worldSpace;  // mesh points are world points; the others are local
    };
    // `surface` is the prepared sampler of `mesh`, or null; `serial` counts
    // the particles the effect emitted before this one.
    Spawn Sample(Random& random, const MeshSurfaceSampler* surface, int serial) const;

    void Fields(FieldVisitor& v) {
        v("type", type);
        v("radius", radius);
        v("radiusThickness", radiusThickness);
        v("arcStep", arcStep);
        v("angle", angle);
        v("size", size);
        v("mesh", mesh);
    }

private:
    // A radius in [radius × (1 − radiusThickness), radius], even over an area
    // (`power` 2) or a volume (3).
    float DrawRadius(Random& random, int power) const;
};

}  // namespace Engine
