/*
 * Registers the four flow states and two interface components with the engine, and names the flow
 * state found in the world in a JSON report.
 */
#include "game/ui/FlowTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/ui/CoinWidget.h"
#include "game/ui/Fail.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/Lobby.h"
#include "game/ui/Run.h"
#include "game/ui/Win.h"

namespace Client {

void RegisterFlowTypes() {
    Engine::TypeRegistry::Register<Lobby>();
    Engine::TypeRegistry::Register<Run>();
    Engine::TypeRegistry::Register<Win>();
    Engine::TypeRegistry::Register<Fail>();
    Engine::TypeRegistry::Register<LevelLabel>();
    Engine::TypeRegistry::Register<CoinWidget>();
}

// The first match wins, in the order lobby, run, win, fail; with none present "flow" is not
// written. The report must be null or a JSON object, as a string key needs.
void AddFlowReport(Engine::World& world, nlohmann::json& report) {
    if (world.FindObjectOfType<Lobby>()) report["flow"] = "lobby";
    else if (world.FindObjectOfType<Run>()) report["flow"] = "run";
    else if (world.FindObjectOfType<Win>()) report["flow"] = "win";
    else if (world.FindObjectOfType<Fail>()) report["flow"] = "fail";
}

}  // namespace Client
