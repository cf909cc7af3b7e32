/*
 * Registers the Player component and writes the state, health and stage of the player found in the
 * world into a JSON report.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/World.h"
#include "game/player/Player.h"
#include "game/stages/Stage.h"

namespace Client::Players {

namespace {
const char* StateName(Player::State state) {
    switch (state) {
        case Player::State::None: return "None";
        case Player::State::InLobby: return "InLobby";
        case Player::State::MoveToNextPoint: return "MoveToNextPoint";
        case Player::State::OnStage: return "OnStage";
        case Player::State::Finished: return "Finished";
        case Player::State::Die: return "Die";
    }
    // Reached only by a value outside the enum, since every named state returns above.
    return "None";
}
}  // namespace

void RegisterPlayerTypes() { Engine::TypeRegistry::Register<Player>(); }

void AddPlayerReport(Engine::World& world, nlohmann::json& report) {
    const Player* player = world.FindObjectOfType<Player>();
    // Without a player the report is left as it was, with no player keys added.
    if (!player) return;
    report["player"] = StateName(player->state());
    report["playerHealth"] = player->health().current();
    const Client::Stages::Stage* stage = player->stage();
    // The stage is given as its place among its siblings, or -1 while the player has none, as
    // before its first enable.
    report["stage"] = stage ? stage->sceneObject().siblingIndex() : -1;
}

}  // namespace Client::Players
