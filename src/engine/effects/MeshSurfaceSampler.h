#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class IMeshSurface;
class Random;

// Uniform random points on a mesh surface: triangles are picked by area.
// Built once per emission step because a skinned surface moves every frame;
// it keeps the step's triangles, so the surface is posed once per step.
class MeshSurfaceSampler {
public:
    struct Point {
        glm::vec3 position;
        glm::vec3 normal;
    };

    explicit MeshSurfaceSampler(const IMeshSurface& surface);
    // False when the surface has no area to emit from.
    bool empty() const { return _totalArea <= 0; }
    Point Sample(Random& random) const;

private:
    std::vector<glm::vec3> _corners;
    std::vector<float> _cumulativeArea;
    float _totalArea = 0;
};

}  // namespace Engine
