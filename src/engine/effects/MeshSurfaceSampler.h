#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class IMeshSurface;
class Random;

// Uniform random points on a mesh surface: triangles are picked by area.
// A skinned surface moves every frame, so it is measured again before
// emitting (IMeshSurface::Measured, once a frame for all its effects); it
// keeps the triangles, so the surface is posed once, and measuring again
// reuses its storage; a surface whose version has not changed since is not
// measured again.
class MeshSurfaceSampler {
public:
    struct Point {
        glm::vec3 position;
        glm::vec3 normal;
    };

    MeshSurfaceSampler() = default;
    explicit MeshSurfaceSampler(const IMeshSurface& surface) { Measure(surface); }
    void Measure(const IMeshSurface& surface);
    // False when the surface has no area to emit from.
    bool empty() const { return _totalArea <= 0; }
    Point Sample(Random& random) const;

private:
    const IMeshSurface* _measured = nullptr;
    uint64_t _measuredVersion = 0;
    std::vector<glm::vec3> _corners;
    std::vector<float> _cumulativeArea;
    float _totalArea = 0;
};

}  // namespace Engine
