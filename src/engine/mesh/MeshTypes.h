#pragma once

namespace Engine {

// Registers the mesh module's components and assets by name.
void RegisterMeshTypes();

}  // namespace Engine
