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
// samples the triangles a versioned surface keeps, or else a copy of them
// whose storage measuring again reuses; a surface whose version has not
// changed since is not measured again.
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
    const glm::vec3& Corner(size_t triangle, int k) const {
        const size_t at = triangle * 3 + k;
        return _corners[_indices ? size_t(_indices[at]) : at];
    }

    const IMeshSurface* _measured = nullptr;
    uint64_t _measuredVersion = 0;
    std::vector<glm::vec3> _copied;  // the triangles of a surface that keeps none, three after three
    const glm::vec3* _corners = nullptr;
    const int* _indices = nullptr;  // none: corners three after three
    std::vector<float> _cumulativeArea;
    float _totalArea = 0;
};

}  // namespace Engine
