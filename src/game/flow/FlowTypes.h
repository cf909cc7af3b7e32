#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Client {

// Makes the flow states and the level and wallet labels known to content.
void RegisterFlowTypes();
// Adds "flow" (lobby, run, win or fail: the active flow state) to a headless
// run's report; nothing in a scene without flow states.
void AddFlowReport(Engine::World& world, nlohmann::json& report);

}  // namespace Client
