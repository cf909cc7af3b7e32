#pragma once
#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned box given by its centre and half extents.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
};

}  // namespace Engine
