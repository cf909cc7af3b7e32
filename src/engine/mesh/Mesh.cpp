/*
 * Stores triangle geometry in parallel arrays and stamps a new version whenever one of them is
 * replaced; the bounds are measured again when the positions change. Fields hands the arrays
 * themselves to the visitor, past the setters, so FieldsRead has to follow a read to stamp,
 * measure and check the result. The setters do not check what they are given.
 */
#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

namespace {
// Versions are unique across meshes so a cache keyed by address never
// mistakes a new mesh at a reused address for the old one.
uint64_t NextVersion() {
    // Atomic, so meshes changed on different threads still get different numbers. The first number
    // given out is 1, which leaves 0 to a mesh that has not been changed yet.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

void Mesh::vertices(std::vector<glm::vec3> value) {
    _vertices = std::move(value);
    Changed();
    Measure();
}
void Mesh::normals(std::vector<glm::vec3> value) {
    _normals = std::move(value);
    Changed();
}
void Mesh::uv(std::vector<glm::vec2> value) {
    _uv = std::move(value);
    Changed();
}
void Mesh::triangles(std::vector<int> value) {
    _triangles = std::move(value);
    Changed();
}
void Mesh::boneIndices(std::vector<int> value) {
    _boneIndices = std::move(value);
    Changed();
}

void Mesh::colors(std::vector<glm::vec4> value) {
    _colors = std::move(value);
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(_vertices.size(), glm::vec3(0));
    // One or two indices left over at the end are ignored: 7 indices give two triangles. The
    // indices are used unchecked, so they must name existing vertices.
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const glm::vec3& a = _vertices[_triangles[t]];
        const glm::vec3& b = _vertices[_triangles[t + 1]];
        const glm::vec3& c = _vertices[_triangles[t + 2]];
        // Left unnormalized on purpose: its length is twice the triangle's area, so larger faces
        // weigh more. A face of area 2 adds a vector of length 4, one of area 0.5 a vector of
        // length 1.
        glm::vec3 face = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sums[_triangles[t + k]] += face;
    }
    for (auto& n : sums) {
        float length = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, points up instead of being
        // divided by zero.
        n = length > 0 ? n / length : glm::vec3(0, 1, 0);
    }
    normals(std::move(sums));
}

void Mesh::FieldsRead(const std::string& file, const std::string& pointer) {
    Changed();
    Measure();
    const size_t count = _vertices.size();
    auto perVertex = [&](const char* field, size_t size) {
        if (size != 0 && size != count)
            throw ContentError(file, pointer + "/" + field,
                               std::to_string(size) + " entries for " + std::to_string(count) + " vertices");
    };
    perVertex("normals", _normals.size());
    perVertex("uv", _uv.size());
    perVertex("colors", _colors.size());
    perVertex("boneIndices", _boneIndices.size());
    if (_triangles.size() % 3 != 0)
        throw ContentError(file, pointer + "/triangles", "expected three indices per triangle");
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    for (size_t i = 0; i < _triangles.size(); ++i)
        if (_triangles[i] < 0 || size_t(_triangles[i]) >= count)
            throw ContentError(file, pointer + "/triangles/" + std::to_string(i),
                               "no vertex " + std::to_string(_triangles[i]) + " (the mesh has " +
                                   std::to_string(count) + ")");
    // Only the lower limit can be checked, as the mesh does not know how many parts its model has.
    for (size_t i = 0; i < _boneIndices.size(); ++i)
        if (_boneIndices[i] < -1)
            throw ContentError(file, pointer + "/boneIndices/" + std::to_string(i), "expected a part index, or -1 for none");
}

void Mesh::Changed() { _version = NextVersion(); }

void Mesh::Measure() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a vertex and not from zero keeps the origin out of the box: x values 2 and 5
    // give centre 3.5 and half extent 1.5.
    glm::vec3 low = _vertices.front(), high = _vertices.front();
    for (const auto& p : _vertices) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    _bounds = Bounds::FromMinMax(low, high);
}

void Mesh::Fields(FieldVisitor& v) {
    v("vertices", _vertices);
    v("normals", _normals);
    v("uv", _uv);
    v("triangles", _triangles);
    v("boneIndices", _boneIndices);
    v("colors", _colors);
}

}  // namespace Engine
