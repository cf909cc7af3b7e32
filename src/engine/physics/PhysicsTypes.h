#pragma once

namespace Engine {

// Registers the physics module's components by name.
void RegisterPhysicsTypes();

}  // namespace Engine
