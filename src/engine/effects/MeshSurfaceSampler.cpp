#include "engine/effects/MeshSurfaceSampler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/effects/IMeshSurface.h"

namespace Engine {

void MeshSurfaceSampler::Measure(const IMeshSurface& surface) {
    const uint64_t version = surface.surfaceVersion();
    if (version != 0 && &surface == _measured && version == _measuredVersion) return;
    _measured = &surface;
    _measuredVersion = version;
    surface.Triangles(_corners);
    _totalArea = 0;
    _cumulativeArea.clear();
    const size_t count = _corners.size() / 3;
    _cumulativeArea.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3* corners = &_corners[i * 3];
        _totalArea += 0.5f * glm::length(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        _cumulativeArea.push_back(_totalArea);
    }
}

MeshSurfaceSampler::Point MeshSurfaceSampler::Sample(Random& random) const {
    float pick = random.Range(0.0f, _totalArea);
    size_t index = std::upper_bound(_cumulativeArea.begin(), _cumulativeArea.end(), pick) - _cumulativeArea.begin();
    index = std::min(index, _cumulativeArea.size() - 1);
    const glm::vec3* c = &_corners[index * 3];
    // Square-rooting the first draw spreads points evenly over the triangle.
    float s = std::sqrt(random.Value());
    float t = random.Value();
    glm::vec3 position = c[0] * (1 - s) + c[1] * (s * (1 - t)) + c[2] * (s * t);
    glm::vec3 normal = glm::cross(c[1] - c[0], c[2] - c[0]);
    float length = glm::length(normal);
    return {position, length > 0 ? normal / length : glm::vec3(0, 1, 0)};
}

}  // namespace Engine
