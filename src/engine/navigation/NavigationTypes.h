#pragma once

namespace Engine {

// Registers the navigation module's components by name.
void RegisterNavigationTypes();

}  // namespace Engine
