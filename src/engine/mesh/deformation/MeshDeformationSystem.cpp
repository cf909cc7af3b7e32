/*
 * Keeps a list of deformable meshes, each at most once, and applies them in joining order; the raw
 * pointers rely on Remove being called in time.
 */
#include "engine/mesh/deformation/MeshDeformationSystem.h"

#include <algorithm>

#include "engine/mesh/deformation/DeformableMesh.h"

namespace Engine {

void MeshDeformationSystem::Add(DeformableMesh& mesh) {
    if (std::find(_meshes.begin(), _meshes.end(), &mesh) == _meshes.end()) _meshes.push_back(&mesh);
}

void MeshDeformationSystem::Remove(DeformableMesh& mesh) { std::erase(_meshes, &mesh); }

void MeshDeformationSystem::OnUpdate() {
    for (DeformableMesh* mesh : _meshes) mesh->Apply();
}

}  // namespace Engine
