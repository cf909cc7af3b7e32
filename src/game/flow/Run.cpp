/*
 * Holds the run flag and the game screen on while this state is enabled and checks in each update
 * for an end. HandOver disables this object first, so OnDisable hides the screen and clears the
 * flag before the win or fail state is enabled.
 */
#include "game/flow/Run.h"

#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/framework/IInjector.h"

namespace Client {

void Run::Fields(Engine::FieldVisitor& v) {
    v("_winState", _winState);
    v("_failState", _failState);
}

void Run::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    _gameScreen = injector->GetExternalLink<Engine::SceneObject>("game-screen");
    _sharedData = injector->GetExternalLink<SharedData>();
    _player = injector->GetExternalLink<Players::Player>();
}

void Run::OnEnable() {
    _gameScreen->SetActive(true);
    _sharedData->isRunState = true;
    world().System<Engine::SoundBank>().PlayMusic(Music);
}

void Run::OnDisable() {
    _gameScreen->SetActive(false);
    _sharedData->isRunState = false;
}

void Run::Update() {
    const Engine::Input& input = world().System<Engine::Input>();
    // The else keeps one frame from handing over twice when both endings hold.
    if (_player->IsFinished() || input.GetKey(WinKey)) {
        HandOver(*_winState);
    } else if (_player->IsDie() || input.GetKey(FailKey) || _sharedData->isDeadHostage) {
        HandOver(*_failState);
    }
}

}  // namespace Client
