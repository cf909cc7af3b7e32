/*
 * Registers the two concrete deformation components with the type registry; the abstract
 * MeshDeformer gets no entry of its own.
 */
#include "engine/mesh/deformation/DeformationTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/mesh/deformation/DeformableMesh.h"
#include "engine/mesh/deformation/MagnetDeformer.h"

namespace Engine {

void RegisterDeformationTypes() {
    TypeRegistry::Register<DeformableMesh>();
    TypeRegistry::Register<MagnetDeformer>();
}

}  // namespace Engine
