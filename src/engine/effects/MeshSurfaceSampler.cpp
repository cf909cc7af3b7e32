/*
 * Measure builds a running total of triangle areas, and Sample searches it to pick a triangle in
 * proportion to its area. Measure must therefore run first, and Sample needs at least one
 * triangle, since the last index is size() - 1.
 */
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
    IMeshSurface::IndexedTriangles kept;
    size_t count = 0;
    // Borrowed pointers are accepted only with a nonzero version, because that version is what
    // tells how long they stay valid.
    if (version != 0 && surface.KeptTriangles(kept)) {
        _corners = kept.corners;
        _indices = kept.indices;
        count = kept.count;
    } else {
        surface.Triangles(_copied);
        _corners = _copied.data();
        _indices = nullptr;
        count = _copied.size() / 3;
    }
    _totalArea = 0;
    _cumulativeArea.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& a = Corner(i, 0);
        _totalArea += 0.5f * glm::length(glm::cross(Corner(i, 1) - a, Corner(i, 2) - a));
        _cumulativeArea[i] = _totalArea;
    }
}

MeshSurfaceSampler::Point MeshSurfaceSampler::Sample(Random& random) const {
    float pick = random.Range(0.0f, _totalArea);
    // Areas 1 and 3 total 1 and 4: a pick of 0.5 gives triangle 0, a pick of 2 gives triangle 1. A
    // triangle without area repeats the previous total and is skipped.
    size_t index = std::upper_bound(_cumulativeArea.begin(), _cumulativeArea.end(), pick) - _cumulativeArea.begin();
    // A pick equal to the total area would land one past the end.
    index = std::min(index, _cumulativeArea.size() - 1);
    const glm::vec3 &a = Corner(index, 0), &b = Corner(index, 1), &c = Corner(index, 2);
    // Square-rooting the first draw spreads points evenly over the triangle.
    float s = std::sqrt(random.Value());
    float t = random.Value();
    glm::vec3 position = a * (1 - s) + b * (s * (1 - t)) + c * (s * t);
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    return {position, length > 0 ? normal / length : glm::vec3(0, 1, 0)};
}

}  // namespace Engine
