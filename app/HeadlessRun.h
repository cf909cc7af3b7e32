#pragma once
#include <string>

#include "CommandLine.h"

namespace Engine {
class World;
class InputScript;
}

namespace Spellpath {

// Runs the world frame by frame with a fixed frame time and scripted input,
// until the frame count is reached or the game quits; then the application
// loses focus (so the game saves) and stops. Returns the frames run.
// Throws std::runtime_error when the script cannot be followed.
int RunHeadless(Engine::World& world, Engine::InputScript& script, const Options& options);

}  // namespace Spellpath
