#pragma once

namespace Engine {

// Registers the interface components for reading content.
void RegisterUiTypes();

}  // namespace Engine
