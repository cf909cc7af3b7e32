#pragma once

namespace Engine {

// Registers the slicing kit's components by name.
void RegisterSlicingTypes();

}  // namespace Engine
