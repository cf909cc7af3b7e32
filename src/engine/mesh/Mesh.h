#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/mesh/Bounds.h"

namespace Engine {

// Triangle geometry: positions, normals, texture coordinates and indices,
// three per triangle. A triangle is front-facing when cross(b - a, c - a)
// points along its outward normal. Bone indices (one per vertex) are set on
// meshes weighted rigidly to the parts of a model. Colours (one per vertex,
// optional) multiply the material's colour: one mesh, one draw, many colours.
class Mesh : public Asset {
public:
    const std::vector<glm::vec3>& vertices() const { return _vertices; }
    const std::vector<glm::vec3>& normals() const { return _normals; }
    const std::vector<glm::vec2>& uv() const { return _uv; }
    const std::vector<int>& triangles() const { return _triangles; }
    const std::vector<int>& boneIndices() const { return _boneIndices; }
    const std::vector<glm::vec4>& colors() const { return _colors; }
    void vertices(std::vector<glm::vec3> value);
    void normals(std::vector<glm::vec3> value);
    void uv(std::vector<glm::vec2> value);
    void triangles(std::vector<int> value);
    void boneIndices(std::vector<int> value);
    void colors(std::vector<glm::vec4> value);

    size_t vertexCount() const { return _vertices.size(); }
    size_t triangleCount() const { return _triangles.size() / 3; }
    // The mesh's own (unscaled) bounds, kept up to date with the vertices.
    const Bounds& bounds() const { return _bounds; }
    // Grows with every change, so that drawing knows to upload again.
    uint64_t version() const { return _version; }

    // Normals from the triangles, each vertex the mean of its faces.
    void RecalculateNormals();
    void Fields(FieldVisitor& v) override;
    // Authored meshes: takes their bounds; triangles come in threes and name
    // vertices that exist; normals, uv, colours and bone indices are absent or one per vertex.
    void FieldsRead(const std::string& file, const std::string& pointer) override;

private:
    void Changed();
    void Measure();  // the bounds, from the vertices

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uv;
    std::vector<int> _triangles;
    std::vector<int> _boneIndices;
    std::vector<glm::vec4> _colors;
    Bounds _bounds;
    uint64_t _version = 0;
};

}  // namespace Engine
