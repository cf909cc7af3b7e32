/*
 * Answers path and nearest-point queries through the Detour query held in Impl. FindPath snaps
 * both ends to polygons, searches a corridor of polygons between them, then pulls it straight into
 * corners. Though const, it writes Impl's shared path and corner buffers, so two calls on one mesh
 * must not overlap.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshImpl.h"

namespace Engine {

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is complete: unique_ptr cannot delete an incomplete type.
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const { return _impl->polygons; }
glm::vec3 NavMesh::queryExtents() const { return {_impl->extents[0], _impl->extents[1], _impl->extents[2]}; }

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const {
    Impl& d = *_impl;
    // Reset before any early return, so a failed search leaves no corners of an earlier path.
    path.corners.clear();
    path.status = NavMeshPath::Status::Invalid;
    dtPolyRef start = 0, end = 0;
    float startPoint[3], endPoint[3];
    d.query->findNearestPoly(&from.x, d.extents, &d.filter, &start, startPoint);
    d.query->findNearestPoly(&to.x, d.extents, &d.filter, &end, endPoint);
    if (!start || !end) return false;
    int count = 0;
    dtStatus status = d.query->findPath(start, end, startPoint, endPoint, &d.filter, d.path, &count,
                                        Impl::MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // A partial search ends on the polygon nearest the goal: aim at the nearest point of it.
    bool partial = d.path[count - 1] != end;
    if (partial) d.query->closestPointOnPoly(d.path[count - 1], endPoint, endPoint, nullptr);
    int corners = 0;
    d.query->findStraightPath(startPoint, endPoint, d.path, count, d.corners, nullptr, nullptr, &corners,
                              Impl::MaxPathPolygons);
    path.corners.reserve(corners);
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(d.corners[i * 3], d.corners[i * 3 + 1], d.corners[i * 3 + 2]);
    path.status = partial ? NavMeshPath::Status::Partial : NavMeshPath::Status::Complete;
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) const {
    Impl& d = *_impl;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(&point.x, extents, &d.filter, &ref, nearest);
    if (!ref) return false;
    glm::vec3 found(nearest[0], nearest[1], nearest[2]);
    // The search box reaches further than maxDistance at its corners: with 1, a point off by (0.8,
    // 0, 0.8) lies inside it but 1.13 away, and is refused. `hit` is then left untouched.
    if (glm::distance(found, point) > maxDistance) return false;
    hit = found;
    return true;
}

}  // namespace Engine
