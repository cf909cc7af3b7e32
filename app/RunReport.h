#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Spellpath {

// The report of a run: frames run, the scene, the live objects and the game's own fields.
nlohmann::json RunReport(Engine::World& world, int frames);

}  // namespace Spellpath
