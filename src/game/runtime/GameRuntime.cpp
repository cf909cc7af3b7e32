#include "game/runtime/GameRuntime.h"

#include "engine/core/World.h"

namespace Client {

void RegisterTypes() {}

void SetUpWorld(Engine::World&) {}

void AddReport(Engine::World&, nlohmann::json&) {}

}  // namespace Client
