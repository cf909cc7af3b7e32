#include "game/flow/Lobby.h"

#include "engine/audio/mixer/SoundBank.h"
#include "game/flow/Run.h"
#include "game/flow/SoundSettings.h"
#include "game/framework/IInjector.h"

namespace Client {

void Lobby::Fields(Engine::FieldVisitor& v) { v("_runState", _runState); }

void Lobby::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    _pointerInput = injector->GetExternalLink<Players::PointerInput>();
    _lobbyScreen = injector->GetExternalLink<Engine::SceneObject>("lobby-screen");
}

void Lobby::OnEnable() {
    _lobbyScreen->SetActive(true);
    world().System<SoundSettings>();  // the player's switches set the mixer's gains before anything plays
    Engine::SoundBank& sounds = world().System<Engine::SoundBank>();
    sounds.PlayMusic("music-lobby");
    sounds.PrepareMusic(Run::Music);  // while the level loads, not at the tap that starts the run
}

void Lobby::OnDisable() { _lobbyScreen->SetActive(false); }

void Lobby::Update() {
    if (_pointerInput->isPressed()) HandOver(*_runState);
}

}  // namespace Client
