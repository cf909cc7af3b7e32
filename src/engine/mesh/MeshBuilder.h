#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/mesh/Mesh.h"

namespace Engine {

// Gathers flat-shaded, vertex-coloured faces into one mesh: each triangle
// has vertices of its own with the face's normal (a faceted, low-poly look).
// Faces are given with a point inside the solid they close, and are turned
// to face away from it, so builders need not mind the winding.
class MeshBuilder {
public:
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color,
                  const glm::vec3& inside);
    // A quad a, b, c, d in order around its edge.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec4& color,
              const glm::vec3& inside);
    // An axis-aligned box, turned by `yaw` degrees about y round its centre.
    void Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& color, float yaw = 0);
    // A closed ring-to-ring solid: rings of equal point counts from the bottom
    // up, each row of faces between two rings, and caps at both ends.
    void Loft(const std::vector<std::vector<glm::vec3>>& rings, const std::vector<glm::vec4>& rowColors);

    size_t triangleCount() const { return _vertices.size() / 3; }
    std::unique_ptr<Mesh> Build() const;

private:
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
};

}  // namespace Engine
