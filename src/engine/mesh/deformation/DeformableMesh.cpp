/*
 * Gathers the active deformers once a frame and bends either the skinned pose or a copy of the
 * static mesh. Apply captures their settings into _taken and raises _version when that list
 * differs from the last one; Modify then runs the captured list over world-space vertices. A
 * skinned renderer reaches Modify through the modifier interface, while a static mesh goes through
 * ApplyToStaticMesh, which skips the work when neither version nor placement has changed.
 */
#include "engine/mesh/deformation/DeformableMesh.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/deformation/MeshDeformationSystem.h"
#include "engine/mesh/deformation/MeshDeformer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {

// The version must rise here, since no deformer changed and the cached bend would otherwise be
// kept with its old normals.
void DeformableMesh::recalculateNormals(bool value) {
    if (value == _recalculateNormals) return;
    _recalculateNormals = value;
    ++_version;
}

// Adding a deformer twice only updates its active flag, so it never bends twice and keeps its
// place in the order.
void DeformableMesh::AddDeformer(MeshDeformer* deformer, bool active) {
    if (!deformer) return;
    for (auto& entry : _entries)
        if (entry.deformer.get() == deformer) {
            entry.active = active;
            return;
        }
    _entries.push_back({deformer, active});
}

// Entries whose deformer has been destroyed are swept out on the same pass.
void DeformableMesh::RemoveDeformer(MeshDeformer* deformer) {
    std::erase_if(_entries, [&](const Entry& entry) { return !entry.deformer || entry.deformer.get() == deformer; });
}

void DeformableMesh::SetDeformerActive(MeshDeformer* deformer, bool active) {
    for (auto& entry : _entries)
        if (entry.deformer.get() == deformer) entry.active = active;
}

std::vector<MeshDeformer*> DeformableMesh::deformers() const {
    std::vector<MeshDeformer*> alive;
    for (const auto& entry : _entries)
        if (entry.deformer) alive.push_back(entry.deformer.get());
    return alive;
}

void DeformableMesh::Apply() {
    _taking.clear();
    for (const auto& entry : _entries) {
        MeshDeformer* deformer = entry.deformer.get();
        if (!deformer || !entry.active || !deformer->isActiveAndEnabled()) continue;
        // Capture has to come before settingsVersion is read, or a change would be noticed a frame
        // late.
        deformer->Capture();
        _taking.push_back({deformer, deformer->settingsVersion()});
    }
    // A different set, order or settings version counts as a change. Swapping instead of copying
    // keeps both buffers' storage for the next frame.
    if (_taking != _taken) {
        std::swap(_taking, _taken);
        ++_version;
    }
    if (SkinnedMeshRenderer* skin = GetComponent<SkinnedMeshRenderer>()) skin->posedMesh();  // bend now, not at drawing
    else ApplyToStaticMesh();
}

// Deformers run in the order they were added, each on the result of the one before. The null check
// covers a deformer destroyed since the last Apply.
void DeformableMesh::Modify(std::vector<glm::vec3>& worldVertices) const {
    for (const auto& taken : _taken)
        if (MeshDeformer* deformer = taken.deformer.get()) deformer->Deform(worldVertices);
}

void DeformableMesh::ApplyToStaticMesh() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    if (_taken.empty()) {
        RestoreStaticMesh();
        return;
    }
    // Vertices and normals are not copied here because the bend below writes both. The filter owns
    // the copy; _bent merely refers to it. _version starts at 1 and grows, so a _bentFor of 0
    // forces the first bend.
    if (!_bent || filter->sharedMesh() != _bent.get()) {  // first bend, or the filter got another mesh
        _original = filter->sharedMesh();
        if (!_original) return;
        auto bent = std::make_unique<Mesh>();
        bent->name(_original->name() + " (Deformed)");
        bent->triangles(_original->triangles());
        bent->uv(_original->uv());
        bent->colors(_original->colors());
        _bent = bent.get();
        filter->mesh(std::move(bent));
        _bentFor = 0;
    }
    const glm::mat4 placement = transform().localToWorldMatrix();
    // Deformers work in world space, so moving the object calls for a new bend even when their
    // settings stay the same.
    if (!_original || (_bentFor == _version && placement == _bentPlacement)) return;
    const glm::mat4 toLocal = glm::inverse(placement);
    std::vector<glm::vec3> vertices;
    vertices.reserve(_original->vertexCount());
    // Each bend starts from the original vertices, so bends do not add up from frame to frame.
    for (const auto& p : _original->vertices()) vertices.push_back(glm::vec3(placement * glm::vec4(p, 1)));
    Modify(vertices);
    for (auto& p : vertices) p = glm::vec3(toLocal * glm::vec4(p, 1));
    _bent->vertices(std::move(vertices));
    if (_recalculateNormals) _bent->RecalculateNormals();
    else _bent->normals(_original->normals());
    _bentFor = _version;
    _bentPlacement = placement;
}

void DeformableMesh::RestoreStaticMesh() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    // The original goes back only while the filter still shows the bent copy, so a mesh assigned
    // in the meantime is left alone.
    if (filter && _bent && filter->sharedMesh() == _bent.get()) filter->sharedMesh(_original.get());
    _bent = nullptr;
}

void DeformableMesh::OnEnable() {
    if (SkinnedMeshRenderer* skin = GetComponent<SkinnedMeshRenderer>()) skin->modifier(this);
    world().System<MeshDeformationSystem>().Add(*this);
}

void DeformableMesh::OnDisable() {
    world().System<MeshDeformationSystem>().Remove(*this);
    // The modifier is cleared only if it is still this component, so another one set since then
    // stays in place.
    if (SkinnedMeshRenderer* skin = GetComponent<SkinnedMeshRenderer>(); skin && skin->modifier() == this)
        skin->modifier(nullptr);
    RestoreStaticMesh();
}

void DeformableMesh::Fields(FieldVisitor& v) { v("_recalculateNormals", _recalculateNormals); }

}  // namespace Engine
