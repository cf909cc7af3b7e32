#pragma once

namespace Engine {

// Registers the effects module's content types (particle effects).
void RegisterEffectsTypes();

}  // namespace Engine
