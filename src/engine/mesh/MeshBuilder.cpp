/*
 * Breaks solids down into separate triangles and collects them in three parallel arrays. Box and
 * Loft go through Quad to Triangle, the one place that adds vertices and settles which way a face
 * looks. Build copies the arrays into a new mesh, so the builder keeps its faces and can be added
 * to and built again.
 */
#include "engine/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color,
                           const glm::vec3& inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    if (length < 1e-9f) return;  // degenerate: nothing to see
    n /= length;
    // Compares the normal with the direction from the inside point to the triangle's middle. With
    // inside at the origin, a triangle at z = 1 with normal (0, 0, -1) gives -1, so b and c change
    // places and the normal is negated to match the new winding.
    bool outward = glm::dot(n, (a + b + c) / 3.0f - inside) >= 0;
    const glm::vec3& second = outward ? b : c;
    const glm::vec3& third = outward ? c : b;
    if (!outward) n = -n;
    _vertices.insert(_vertices.end(), {a, second, third});
    _normals.insert(_normals.end(), {n, n, n});
    _colors.insert(_colors.end(), {color, color, color});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& color, const glm::vec3& inside) {
    // The halves share the edge a-c, and each finds its own normal, so a bent quad shows a crease
    // there.
    Triangle(a, b, c, color, inside);
    Triangle(a, c, d, color, inside);
}

void MeshBuilder::Box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& color, float yaw) {
    // At 90 degrees s is 1 and c is 0, so a corner offset of (1, 0, 0) turns to (0, 0, -1).
    float s = std::sin(glm::radians(yaw)), c = std::cos(glm::radians(yaw));
    auto corner = [&](float x, float y, float z) {
        glm::vec3 p = size * 0.5f * glm::vec3(x, y, z);
        return centre + glm::vec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c);
    };
    glm::vec3 p[8];
    // The bits of i pick the signs of x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) p[i] = corner(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    // Each row goes round the edge of one face, so neighbours differ in one bit. The windings are
    // mixed; Triangle sorts them out from the centre.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) Quad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], color, centre);
}

void MeshBuilder::Loft(const std::vector<std::vector<glm::vec3>>& rings, const std::vector<glm::vec4>& rowColors) {
    if (rings.size() < 2 || rowColors.empty()) return;
    // The first ring's count is used for every ring, so none may be shorter.
    const size_t n = rings.front().size();
    auto centroid = [](const std::vector<glm::vec3>& ring) {
        return std::accumulate(ring.begin(), ring.end(), glm::vec3(0)) / float(std::max<size_t>(ring.size(), 1));
    };
    glm::vec3 inside(0);
    for (const auto& ring : rings) inside += centroid(ring);
    inside /= float(rings.size());
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        // Past the end the last colour repeats: four rows with two colours use 0, 1, 1, 1.
        const glm::vec4& color = rowColors[std::min(r, rowColors.size() - 1)];
        // The row's own middle is used, because in a bent solid the overall middle may lie on the
        // wrong side of a face.
        glm::vec3 rowInside = (centroid(rings[r]) + centroid(rings[r + 1])) * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            Quad(rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i], color, rowInside);
        }
    }
    for (size_t end : {size_t(0), rings.size() - 1}) {
        const auto& ring = rings[end];
        glm::vec3 centre = centroid(ring);
        // The top cap takes the colour of the last row: with five rings, end is 4 and the row is
        // 3.
        const glm::vec4& color = rowColors[end == 0 ? 0 : std::min(end - 1, rowColors.size() - 1)];
        for (size_t i = 0; i < n; ++i) Triangle(centre, ring[i], ring[(i + 1) % n], color, inside);
    }
}

std::unique_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_unique<Mesh>();
    mesh->vertices(_vertices);
    mesh->normals(_normals);
    mesh->colors(_colors);
    std::vector<int> triangles(_vertices.size());
    // No vertex is shared, so the indices are simply 0, 1, 2 and so on.
    std::iota(triangles.begin(), triangles.end(), 0);
    mesh->triangles(std::move(triangles));
    return mesh;
}

}  // namespace Engine
