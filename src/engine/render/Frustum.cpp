/*
 * Tests spheres against the six planes taken from a view-projection matrix. Sphere makes a
 * world-space sphere from a mesh's bounds, and Overlaps compares it with each plane.
 */
#include "engine/render/Frustum.h"

#include <algorithm>

namespace Engine {

Frustum::Frustum(const glm::mat4& m) {
    // Each clip-space bound (-w <= x, y, z <= w) is a plane in world space.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each sum or difference is one bound: row3 + row0 is w + x >= 0.
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& plane : _planes) {
        const float length = glm::length(glm::vec3(plane));
        // A plane without a direction becomes one that rejects nothing.
        plane = length > 0 ? plane / length : glm::vec4(0, 0, 0, 1);
    }
}

bool Frustum::Overlaps(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

glm::vec4 Frustum::Sphere(const Bounds& bounds, const glm::mat4& placement) {
    const glm::vec3 centre = glm::vec3(placement * glm::vec4(bounds.center, 1));
    // The largest axis scale keeps the sphere big enough: extents (1, 2, 2) at scale 2 give radius
    // 6.
    const float scale = std::max({glm::length(glm::vec3(placement[0])), glm::length(glm::vec3(placement[1])),
                                  glm::length(glm::vec3(placement[2]))});
    return {centre, glm::length(bounds.extents) * scale};
}

}  // namespace Engine
