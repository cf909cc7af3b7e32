#pragma once

namespace Engine {

// Registers the render module's components and assets by name (and the mesh
// module's, which they use).
void RegisterRenderTypes();

}  // namespace Engine
