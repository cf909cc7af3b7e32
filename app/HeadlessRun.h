#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "CommandLine.h"

namespace Engine {
class World;
}

namespace Spellpath {

// Runs the world frame by frame with a fixed frame time, `feed` giving each
// frame (numbered from 1) its input, until the frame count is reached or the
// game quits; then the application loses focus (so the game saves) and
// stops. Returns the frames run. Throws what `feed` throws.
int RunHeadless(Engine::World& world, const Options& options, const std::function<void(uint64_t frame)>& feed);

}  // namespace Spellpath
