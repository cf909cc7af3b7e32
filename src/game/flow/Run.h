#pragma once
#include "game/flow/FlowState.h"
#include "game/player/Player.h"
#include "game/progression/SharedData.h"

namespace Client {

// The flow state while the level is played: shows the game screen, raises
// the run flag for the player and the enemies, and hands over to win when
// the player has passed the last stage (F3 held wins at once) or to fail
// when the player or a hostage died (F2 held fails at once). A frame that
// could go either way goes to win.
class Run : public FlowState {
public:
    static constexpr const char* WinKey = "F3";
    static constexpr const char* FailKey = "F2";
    static constexpr const char* Music = "music-run";

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Ref<Engine::SceneObject> _winState;
    Engine::Ref<Engine::SceneObject> _failState;
    Engine::Ref<Engine::SceneObject> _gameScreen;  // named link "game-screen"
    SharedData* _sharedData = nullptr;             // lives as long as the scene
    Engine::Ref<Players::Player> _player;
};

}  // namespace Client
