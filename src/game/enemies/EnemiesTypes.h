#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Client::Enemies {

// Registers the enemy's components and behaviours for content.
void RegisterEnemiesTypes();
// "enemies": enemies not yet dead; "kills": deaths so far by death state.
void AddEnemiesReport(Engine::World& world, nlohmann::json& report);

}  // namespace Client::Enemies
