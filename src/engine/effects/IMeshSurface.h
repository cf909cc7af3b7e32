#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/MeshSurfaceSampler.h"

namespace Engine {

// A surface particles can be emitted from (a skinned mesh in its current
// pose). Triangles are given in world space, as they stand this frame.
class IMeshSurface {
public:
    IMeshSurface() = default;
    // A copy measures itself: the measurement may point into the original.
    IMeshSurface(const IMeshSurface&) {}
    IMeshSurface& operator=(const IMeshSurface&) { return *this; }
    virtual ~IMeshSurface() = default;
    virtual size_t triangleCount() const = 0;
    virtual void Triangle(size_t index, glm::vec3 out[3]) const = 0;
    // Every triangle's corners, three after three.
    void Triangles(std::vector<glm::vec3>& corners) const {
        corners.resize(triangleCount() * 3);
        for (size_t i = 0; i < triangleCount(); ++i) Triangle(i, &corners[i * 3]);
    }
    // Changes whenever the triangles may have moved, so that a surface that
    // stands still (a frozen or hidden body) is measured once; 0 means
    // unknown: measure it every time.
    virtual uint64_t surfaceVersion() const { return 0; }

    // Triangle t has the corners corners[indices[3 t]], [3 t + 1], [3 t + 2].
    struct IndexedTriangles {
        const glm::vec3* corners = nullptr;
        const int* indices = nullptr;
        size_t count = 0;
    };
    // A surface that keeps its current triangles (a posed mesh) lends them
    // instead of copying them out: they stay valid as long as a non-zero
    // surfaceVersion() stays the same. False: none kept, read Triangle.
    virtual bool KeptTriangles(IndexedTriangles&) const { return false; }

    // The surface measured for emitting in frame `frame` (the world's frame
    // count): every effect bound to one body shares a single measurement a
    // frame, made again only when the surface moved. Frame 0 stands for no
    // frame: the version alone decides.
    const MeshSurfaceSampler& Measured(uint64_t frame) const;

private:
    mutable MeshSurfaceSampler _sampler;
    mutable uint64_t _measuredFrame = 0;
};

}  // namespace Engine
