/*
 * Hands Mesh and MeshFilter to TypeRegistry; a new mesh type needs its own line here.
 */
#include "engine/mesh/MeshTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/mesh/MeshFilter.h"

namespace Engine {

void RegisterMeshTypes() {
    TypeRegistry::Register<Mesh>();
    TypeRegistry::Register<MeshFilter>();
}

}  // namespace Engine
