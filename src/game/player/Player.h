#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/common/IEnemyTarget.h"
#include "game/enemies/Health.h"
#include "game/player/EyeFxBehaviour.h"
#include "game/player/LookAtBehaviour.h"
#include "game/player/WeaponContainer.h"
#include "game/player/WeaponPopup.h"

namespace Client {
class PlayerModel;
class SharedData;
}  // namespace Client

namespace Client::Stages {
class Stage;
class StagesParent;
}  // namespace Client::Stages

namespace Client::Players {

// The player character along the stages: waits on stage 0 in the lobby,
// fights on each stage until its target list is empty, hops to the next
// one, and ends Finished after the last stage or Die when its health is
// gone or the run stops. Drives its aim, weapons, chooser and eye effect.
class Player : public Engine::Component, public Client::IEnemyTarget {
public:
    enum class State : int32_t { None = 0, InLobby = 1, MoveToNextPoint = 2, OnStage = 3, Finished = 4, Die = 5 };

    static constexpr float Radius = 3.0f;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    bool IsFinished() const { return _state == State::Finished; }
    bool IsDie() const { return _state == State::Die; }
    // Read-only views for the headless report and tests.
    State state() const { return _state; }
    Client::Stages::Stage* stage() const { return _stage.get(); }
    const WeaponContainer& weapons() const { return _weaponContainer; }

    // IEnemyTarget
    void TakeDamage(int amount) override { _health.Take(amount); }
    bool isAlive() const override { return !_health.isZero(); }
    const Client::Characters::Health& health() const { return _health; }
    Engine::Transform& transform() const override { return Engine::Component::transform(); }
    float radius() const override { return Radius; }

private:
    // Enter runs before the store: during an enter `_state` is still the old state.
    void SetState(State state);
    void InLobby_Enter();
    void InLobby_Update();
    void OnStage_Enter();
    void OnStage_Update();
    void MoveToNextPoint_Enter();
    void OnTween1Complete();
    void OnTween2Complete();
    void Finished_Enter();
    void Die_Enter();

    LookAtBehaviour _lookAtBehaviour;
    WeaponContainer _weaponContainer;
    WeaponPopup _weaponPopup;
    Client::Characters::Health _health;
    EyeFxBehaviour _eyeFxBehaviour;  // not authored: made anew on creation
    Engine::Ref<Client::Stages::StagesParent> _stagesParent;
    Engine::Ref<Client::Stages::Stage> _stage;
    Client::SharedData* _gameSharedData = nullptr;  // lives as long as the scene
    Client::PlayerModel* _playerModel = nullptr;    // lives for the whole process
    State _state = State::None;
};

}  // namespace Client::Players
