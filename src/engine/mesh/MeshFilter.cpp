/*
 * Picks the mesh to draw, an assigned one before the primitive, and frees an owned mesh once
 * another takes its place.
 */
#include "engine/mesh/MeshFilter.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

Mesh* MeshFilter::sharedMesh() const {
    if (Mesh* mesh = _mesh.get()) return mesh;
    return PrimitiveMesh::Shared(_primitive);
}

void MeshFilter::sharedMesh(Mesh* mesh) {
    _mesh = mesh;
    // Assigning the owned mesh again must not free it.
    if (_owned && _owned.get() != mesh) _owned.reset();
}

void MeshFilter::mesh(std::unique_ptr<Mesh> mesh) {
    _owned = std::move(mesh);
    _mesh = _owned.get();
}

void MeshFilter::Fields(FieldVisitor& v) {
    v("_mesh", _mesh);
    v("_primitive", _primitive);
}

}  // namespace Engine
