#pragma once
#include "game/flow/FlowState.h"
#include "game/player/PointerInput.h"

namespace Client {

// The flow state before the run: shows the lobby screen and hands over to
// the run state at the first touch on the pointer catcher.
class Lobby : public FlowState {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Ref<Engine::SceneObject> _runState;
    Engine::Ref<Players::PointerInput> _pointerInput;
    Engine::Ref<Engine::SceneObject> _lobbyScreen;  // named link "lobby-screen"
};

}  // namespace Client
