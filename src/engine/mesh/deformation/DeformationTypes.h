#pragma once

namespace Engine {

// Registers the deformation kit's components by name.
void RegisterDeformationTypes();

}  // namespace Engine
