#include "game/flow/Lobby.h"

#include "game/framework/IInjector.h"

namespace Client {

void Lobby::Fields(Engine::FieldVisitor& v) { v("_runState", _runState); }

void Lobby::Awake() {
    IInjector* injector = GetComponentInParent<IInjector>();
    _pointerInput = injector->GetExternalLink<Players::PointerInput>();
    _lobbyScreen = injector->GetExternalLink<Engine::SceneObject>("lobby-screen");
}

void Lobby::OnEnable() { _lobbyScreen->SetActive(true); }

void Lobby::OnDisable() { _lobbyScreen->SetActive(false); }

void Lobby::Update() {
    if (_pointerInput->isPressed()) HandOver(*_runState);
}

}  // namespace Client
