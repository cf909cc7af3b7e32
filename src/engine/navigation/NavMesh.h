#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// A path found on a navigation mesh: its corner points from start to end.
struct NavMeshPath {
    enum class Status { Invalid, Partial, Complete };
    Status status = Status::Invalid;
    // Start (snapped onto the mesh), each turn, then the end (the goal, or
    // the nearest reachable point for a partial path).
    std::vector<glm::vec3> corners;
    float Length() const;
};

// A baked navigation mesh and its queries. Made by NavMeshBuilder.
// Points are matched to the mesh within a box of queryExtents() around them.
class NavMesh {
public:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Fills `path` (reusing its storage); false when either end is off the mesh
    // or the search failed.
    bool FindPath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const;
    // The nearest point on the mesh within `maxDistance`, as a sampled position.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) const;
    int polygonCount() const;
    glm::vec3 queryExtents() const;

    Impl& impl() const { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
