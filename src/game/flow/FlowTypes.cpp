/*
 * Registers the flow components by type and writes the flow part of the report. AddFlowReport
 * looks in the world for each state component in turn, then for the system that counts won and
 * lost levels.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/flow/CoinWidget.h"
#include "game/flow/Fail.h"
#include "game/flow/LevelOutcomes.h"
#include "game/flow/LevelLabel.h"
#include "game/flow/Lobby.h"
#include "game/flow/Run.h"
#include "game/flow/SoundToggle.h"
#include "game/flow/Win.h"

namespace Client {

void RegisterFlowTypes() {
    Engine::TypeRegistry::Register<Lobby>();
    Engine::TypeRegistry::Register<Run>();
    Engine::TypeRegistry::Register<Win>();
    Engine::TypeRegistry::Register<Fail>();
    Engine::TypeRegistry::Register<LevelLabel>();
    Engine::TypeRegistry::Register<CoinWidget>();
    Engine::TypeRegistry::Register<SoundToggle>();
}

void AddFlowReport(Engine::World& world, nlohmann::json& report) {
    // The first type found decides; with none found, the "flow" key is not written.
    if (world.FindObjectOfType<Lobby>()) report["flow"] = "lobby";
    else if (world.FindObjectOfType<Run>()) report["flow"] = "run";
    else if (world.FindObjectOfType<Win>()) report["flow"] = "win";
    else if (world.FindObjectOfType<Fail>()) report["flow"] = "fail";
    const LevelOutcomes* outcomes = world.FindSystem<LevelOutcomes>();
    // Without the counters' system both numbers are still written, as 0.
    report["levelsWon"] = outcomes ? outcomes->won() : 0;
    report["levelsFailed"] = outcomes ? outcomes->failed() : 0;
}

}  // namespace Client
