#pragma once

namespace Engine {

// Registers the animation module's content types (clips, controllers, animators).
void RegisterAnimationTypes();

}  // namespace Engine
