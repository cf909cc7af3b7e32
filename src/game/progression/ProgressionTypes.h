#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Client {

// Makes the progression types known to content files by their qualified names.
void RegisterProgressionTypes();
// Adds "level" (the counter), "money", "experience" and "openElements" to a
// headless run's report, from the objects start-up registered.
void AddProgressionReport(Engine::World& world, nlohmann::json& report);

}  // namespace Client
