/*
 * Awake fetches the player model through an injector among its parents, and Update feeds it one
 * point per call; without a model the key does nothing.
 */
#include "game/debug/DebugBehaviour.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/framework/IInjector.h"
#include "game/progression/PlayerModel.h"

namespace Client::Debug {

void DebugBehaviour::Awake() {
    if (IInjector* injector = GetComponentInParent<IInjector>()) _playerModel = injector->GetExternalLink<PlayerModel>();
}

void DebugBehaviour::Update() {
    if (!_playerModel || !world().System<Engine::Input>().GetKeyDown(Key)) return;
    for (int i = 0; i < Experience; ++i) {
        // Set afresh for each call and not read afterwards.
        bool isOpenElement = false;
        _playerModel->AddSkillsExperience(isOpenElement);
    }
}

}  // namespace Client::Debug
