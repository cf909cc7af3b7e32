#pragma once

namespace Engine {

// Registers the audio module's components with the type registry.
void RegisterAudioTypes();

}  // namespace Engine
