#pragma once
#include <cstddef>

#include <glm/glm.hpp>

namespace Engine {

// A surface particles can be emitted from (a skinned mesh in its current
// pose). Triangles are given in world space, as they stand this frame.
class IMeshSurface {
public:
    virtual ~IMeshSurface() = default;
    virtual size_t triangleCount() const = 0;
    virtual void Triangle(size_t index, glm::vec3 out[3]) const = 0;
};

}  // namespace Engine
