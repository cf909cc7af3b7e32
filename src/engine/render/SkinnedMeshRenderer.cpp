/*
 * Poses a mesh on the processor by moving each vertex with one part. Bind records where the parts
 * stand at rest, PartMatrices combines that with their current placement, and posedMesh applies
 * the matrices and keeps the result in `_posed`. Baking, triangle access and the surface version
 * all go through posedMesh, so they see the same world-space mesh and may themselves cause it to
 * be made again.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> parts;
    for (const auto& bone : _bones) parts.push_back(bone.get());
    return parts;
}

// Replacing the parts rebinds at once, so they must already stand in their rest pose.
void SkinnedMeshRenderer::bones(const std::vector<Transform*>& parts) {
    _bones.assign(parts.begin(), parts.end());
    Bind();
}

void SkinnedMeshRenderer::modifier(IMeshModifier* value) {
    _modifier = value;
    // PartMatrices returns at least one matrix, so an empty list never matches and the next
    // posedMesh call builds anew. A new modifier could otherwise pass for the old one if its
    // address and version were the same.
    _posedWith.clear();
}

void SkinnedMeshRenderer::Awake() { Bind(); }

void SkinnedMeshRenderer::Bind() {
    glm::mat4 self = transform().localToWorldMatrix();
    _bindPoses.clear();
    // A missing bone still gets an entry, which keeps `_bindPoses` and `_bones` matched by index.
    for (const auto& bone : _bones)
        _bindPoses.push_back(bone ? bone->worldToLocalMatrix() * self : glm::mat4(1));
    _posedWith.clear();
}

// Per part: this object's space at rest to the world in the current pose.
std::vector<glm::mat4> SkinnedMeshRenderer::PartMatrices() const {
    std::vector<glm::mat4> matrices;
    glm::mat4 self = transform().localToWorldMatrix();
    matrices.push_back(self);  // slot 0: vertices without a part
    for (size_t b = 0; b < _bones.size(); ++b) {
        Transform* bone = _bones[b].get();
        // At rest the bone's two matrices cancel and leave `self`, so the mesh stands as authored.
        // If the bone then moves 1 along the world's x, its vertices move by the same 1. A missing
        // or not yet bound bone follows this object.
        matrices.push_back(bone && b < _bindPoses.size() ? bone->localToWorldMatrix() * _bindPoses[b] : self);
    }
    return matrices;
}

const Mesh& SkinnedMeshRenderer::posedMesh() const {
    Mesh* source = _mesh.get();
    if (!source) {
        if (_posed.vertexCount()) {
            // The triangles go first, so that no index is left pointing at a removed vertex.
            _posed.triangles({});
            _posed.vertices({});
        }
        return _posed;
    }
    // The matrices are worked out on every call, because comparing them is how a moved part or
    // object is noticed. The vertex work below is skipped when they and the recorded versions and
    // modifier are unchanged.
    std::vector<glm::mat4> matrices = PartMatrices();
    const IMeshModifier* modifier = _modifier.get();
    const uint64_t modifierVersion = modifier ? modifier->modifierVersion() : 0;
    if (matrices == _posedWith && _posedMeshVersion == source->version() && modifier == _posedModifier &&
        modifierVersion == _posedModifierVersion)
        return _posed;
    const auto& vertices = source->vertices();
    const auto& normals = source->normals();
    const auto& parts = source->boneIndices();
    std::vector<glm::vec3> posed(vertices.size()), posedNormals(normals.size());
    // Columns spelled out: glm's matrix products are not inlined, and cost most of the posing.
    std::vector<glm::mat3> turns(matrices.size());
    for (size_t m = 0; m < matrices.size(); ++m) turns[m] = glm::mat3(matrices[m]);
    for (size_t i = 0; i < vertices.size(); ++i) {
        int part = i < parts.size() ? parts[i] : -1;
        // Slot 0 is this object, so part 2 uses matrix 3. A negative part, or one beyond the
        // bones, falls back to slot 0 and does not read past the list.
        size_t slot = part >= 0 && size_t(part) + 1 < matrices.size() ? size_t(part) + 1 : 0;
        const glm::mat3& turn = turns[slot];
        const glm::vec3& v = vertices[i];
        posed[i] = turn[0] * v.x + turn[1] * v.y + turn[2] * v.z + glm::vec3(matrices[slot][3]);
        if (i < normals.size()) {
            const glm::vec3& n = normals[i];
            posedNormals[i] = glm::normalize(turn[0] * n.x + turn[1] * n.y + turn[2] * n.z);
        }
    }
    // The modifier gets points that are already posed and in world space, before they are handed
    // to `_posed`.
    if (modifier) modifier->Modify(posed);
    _posed.vertices(std::move(posed));
    _posed.normals(std::move(posedNormals));
    // Triangles, texture coordinates and colours do not depend on the pose, so they are copied
    // only when they differ.
    if (_posed.triangles() != source->triangles()) _posed.triangles(source->triangles());
    // Replaces the normals turned with the parts, so it has to come after both the changed
    // vertices and the triangles are in place.
    if (modifier && modifier->recalculateNormals()) _posed.RecalculateNormals();
    if (_posed.uv() != source->uv()) _posed.uv(source->uv());
    if (_posed.colors() != source->colors()) _posed.colors(source->colors());
    // Recorded last, to describe exactly what `_posed` now holds; `matrices` is not used after the
    // move.
    _posedWith = std::move(matrices);
    _posedMeshVersion = source->version();
    _posedModifier = modifier;
    _posedModifierVersion = modifierVersion;
    return _posed;
}

// Undoes this object's own placement, so the result can be placed by its transform again. `out`
// gets its own arrays and does not change with later poses.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh& posed = posedMesh();
    glm::mat4 toLocal = transform().worldToLocalMatrix();
    std::vector<glm::vec3> vertices, normals;
    for (const auto& p : posed.vertices()) vertices.push_back(glm::vec3(toLocal * glm::vec4(p, 1)));
    for (const auto& n : posed.normals()) normals.push_back(glm::normalize(glm::mat3(toLocal) * n));
    out.vertices(std::move(vertices));
    out.normals(std::move(normals));
    out.uv(posed.uv());
    out.colors(posed.colors());
    out.triangles(posed.triangles());
}

size_t SkinnedMeshRenderer::triangleCount() const { return _mesh ? _mesh->triangleCount() : 0; }

// `index` must be below triangleCount(), as it is not checked here. The corners come out in world
// space.
void SkinnedMeshRenderer::Triangle(size_t index, glm::vec3 out[3]) const {
    const Mesh& posed = posedMesh();
    const auto& triangles = posed.triangles();
    for (int k = 0; k < 3; ++k) out[k] = posed.vertices()[triangles[index * 3 + k]];
}

bool SkinnedMeshRenderer::KeptTriangles(IndexedTriangles& out) const {
    const Mesh& posed = posedMesh();
    // Hands out pointers into `_posed`, not copies: they hold only until the mesh is posed again
    // or this renderer is destroyed.
    out = {posed.vertices().data(), posed.triangles().data(), posed.triangleCount()};
    return true;
}

void SkinnedMeshRenderer::FieldsRead(const std::string& file, const std::string& pointer) {
    if (!_mesh) return;
    const auto& parts = _mesh->boneIndices();
    // Checking the highest index covers the lower ones: if it is 3, at least four bones must be
    // listed. A mesh without part indices passes.
    auto highest = std::max_element(parts.begin(), parts.end());
    if (highest != parts.end() && size_t(*highest) >= _bones.size())
        throw ContentError(file, pointer + "/_bones",
                           "part " + std::to_string(*highest) + " of the mesh \"" + _mesh->path() + "\" has no bone (" +
                               std::to_string(_bones.size()) + " listed)");
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("_mesh", _mesh);
    v("_bones", _bones);
}

}  // namespace Engine
