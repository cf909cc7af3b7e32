#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Client::Players {

// Makes the player component known to content files.
void RegisterPlayerTypes();
// Adds "player" (the state's name) and "stage" (the index of the stage it
// stands on or is leaving, -1 for none) to a headless run's report, when
// the scene has a player.
void AddPlayerReport(Engine::World& world, nlohmann::json& report);

}  // namespace Client::Players
