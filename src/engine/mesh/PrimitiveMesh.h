#pragma once
#include <memory>
#include <string>

#include "engine/mesh/Mesh.h"

namespace Engine {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

// Procedural meshes. The standard sizes: a unit box and a sphere of diameter
// 1, a capsule and a cylinder 2 high with radius 0.5 along y, a 10 x 10 plane
// on xz facing +y, and a unit quad on xy facing -z (towards a camera that
// looks along +z).
class PrimitiveMesh {
public:
    static std::unique_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1));
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::unique_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24, int capRings = 8);
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    static std::unique_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10), int subdivisions = 10);
    static std::unique_ptr<Mesh> Quad(const glm::vec2& size = glm::vec2(1));

    // One process-wide mesh of the standard size per type (none for None).
    static Mesh* Shared(PrimitiveType type);
    // "Box", "Sphere", ... to the type; None for anything else.
    static PrimitiveType Parse(const std::string& name);
};

}  // namespace Engine
