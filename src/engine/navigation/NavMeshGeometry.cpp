/*
 * Collects triangles in flat vertex, index and flag arrays that a bake can read. Single triangles
 * and boxes get their vertices through AddVertex, which also grows the bounds, while Append copies
 * another soup's arrays and merges its bounds itself. A triangle takes three entries in _triangles
 * and one in _walkable, and _blocking counts the unwalkable ones, so these three have to change
 * together.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>

namespace Engine {

int NavMeshGeometry::AddVertex(const glm::vec3& v) {
    if (_vertices.empty()) {
        // The first vertex replaces the bounds; merging it with their initial zero would stretch
        // them to the origin.
        _min = _max = v;
    } else {
        _min = glm::min(_min, v);
        _max = glm::max(_max, v);
    }
    _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable) {
    // Share nothing: a soup is what colliders hand over, and the baker does not care.
    int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    _triangles.insert(_triangles.end(), {ia, ib, ic});
    _walkable.push_back(walkable);
    if (!walkable) ++_blocking;
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             bool walkable) {
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                        (i & 4) ? halfExtents.z : -halfExtents.z);
        corner[i] = center + rotation * local;
    }
    int first = vertexCount();
    for (const glm::vec3& c : corner) AddVertex(c);
    // Faces as corner quads; each is wound so that its normal points away from the centre,
    // which is what the slope test reads.
    // (A flat box keeps an upward top this way too.)
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    static const glm::vec3 outwards[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int f = 0; f < 6; ++f) {
        const int* face = faces[f];
        glm::vec3 outward = rotation * outwards[f];
        for (int half = 0; half < 2; ++half) {
            int a = face[0], b = face[half + 1], c = face[half + 2];
            glm::vec3 normal = glm::cross(corner[b] - corner[a], corner[c] - corner[a]);
            // With half extents of 1 and no rotation, face 0 starts with corners 0, 2, 6 and the
            // normal (4, 0, 0). Its dot product with the outward (-1, 0, 0) is -4, so b and c
            // trade places.
            if (glm::dot(normal, outward) < 0) std::swap(b, c);
            _triangles.insert(_triangles.end(), {first + a, first + b, first + c});
            _walkable.push_back(walkable);
            if (!walkable) ++_blocking;
        }
    }
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    if (other.empty()) return;
    // Taken before the vertices are copied: with 8 already here, the other soup's index 3 becomes
    // 11.
    int offset = vertexCount();
    bool wasEmpty = _vertices.empty();
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (int index : other._triangles) _triangles.push_back(index + offset);
    _walkable.insert(_walkable.end(), other._walkable.begin(), other._walkable.end());
    _blocking += other._blocking;
    _min = wasEmpty ? other._min : glm::min(_min, other._min);
    _max = wasEmpty ? other._max : glm::max(_max, other._max);
}

void NavMeshGeometry::Clear() {
    _vertices.clear();
    _triangles.clear();
    _walkable.clear();
    _blocking = 0;
    _min = _max = glm::vec3(0);
}

}  // namespace Engine
