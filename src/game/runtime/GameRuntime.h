#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Client {

// Registers every engine and game type that content files may name.
void RegisterTypes();
// Prepares a world for the game after its content was opened: asset
// readers of the engine modules and the game's world-wide services; freed
// memory is kept for the process's next allocations.
void SetUpWorld(Engine::World& world);
// The game's fields of the headless report.
void AddReport(Engine::World& world, nlohmann::json& report);

}  // namespace Client
