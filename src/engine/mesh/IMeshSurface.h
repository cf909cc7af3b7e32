#pragma once
#include <cstddef>

#include <glm/glm.hpp>

namespace Engine {

// Triangles of a surface in world space, in its current pose: particle
// effects emit from it, the slicing kit cuts it.
class IMeshSurface {
public:
    virtual ~IMeshSurface() = default;
    virtual size_t triangleCount() const = 0;
    virtual void Triangle(size_t index, glm::vec3 out[3]) const = 0;
};

}  // namespace Engine
