#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/mesh/Bounds.h"

namespace Engine {

// The six planes of a view-projection matrix (OpenGL clip space), for
// skipping what a view cannot see before it is sent to be drawn.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Whether a sphere (centre, radius) touches the inside.
    bool Overlaps(const glm::vec3& centre, float radius) const;
    // A sphere round a mesh's bounds as a placement puts them in the world.
    static glm::vec4 Sphere(const Bounds& bounds, const glm::mat4& placement);

private:
    std::array<glm::vec4, 6> _planes;  // normal (unit) and offset; inside is positive
};

}  // namespace Engine
