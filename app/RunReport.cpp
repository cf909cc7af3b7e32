/*
 * Builds a JSON object from the world's current state, then lets Client::AddReport extend it
 * before returning it.
 */
#include "RunReport.h"

#include "engine/core/World.h"
#include "game/runtime/GameRuntime.h"

namespace Spellpath {

nlohmann::json RunReport(Engine::World& world, int frames) {
    nlohmann::json report = {{"frames", frames}, {"scene", world.sceneName()}, {"objects", world.objectCount()}};
    Client::AddReport(world, report);
    return report;
}

}  // namespace Spellpath
