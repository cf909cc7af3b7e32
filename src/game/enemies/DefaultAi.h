#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/enemies/AnimEvent.h"
#include "game/framework/Behaviour.h"
#include "game/framework/OrderableEvent.h"

namespace Engine {
class Animator;
class NavMeshAgent;
}  // namespace Engine

namespace Client {
class IEnemyTarget;
}

namespace Client::Stages {
class IStageProvider;
class Stage;
}  // namespace Client::Stages

namespace Client::Enemies {

// The melee enemy's mind: picks a victim (a frightened hostage of its stage
// before the player), walks up to it and strikes whenever the attack clip
// reaches its hit frame.
class DefaultAi : public Quarn::Behaviour {
public:
    enum class State : int32_t { None = 0, Pursuit = 1, Attack = 2, Idle = 3 };
    static constexpr float CrossFade = 0.25f;
    // Slack kept before an attacker walks again, so it does not flicker at the edge of reach.
    static constexpr float ReachSlack = 0.1f;
    static constexpr int AnimOrder = 100;

    // The cached victim while it lives; else the stage's earliest living
    // hostage; else the player unless dead; else none.
    static IEnemyTarget* FindTarget(IEnemyTarget* cachedTarget, const Stages::Stage* stage, IEnemyTarget* player);

    void Awake(IInjector& injector) override;
    void Fields(Engine::FieldVisitor& v) override;
    State state() const { return _state; }
    IEnemyTarget* target() const { return _target; }

protected:
    void Enter() override;
    void Exit() override;
    void Update() override;

private:
    void SetState(State state);
    void Pursuit_Enter();
    void Pursuit_Update();
    void Attack_Enter();
    void Attack_Update();
    bool TargetAlive() const;
    void OnAnimAttackEvent(AnimEvent& data, Quarn::CustomEvent::EventOptions& options);

    int32_t _damage = 1;
    Stages::IStageProvider* _stageProvider = nullptr;  // the enemy's own registrator
    IEnemyTarget* _player = nullptr;                   // lives as long as the scene
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<Engine::Animator> _animator;
    Quarn::CustomEvent::OrderableEvent<AnimEvent>* _animAttackEvent = nullptr;  // owned by the enemy
    IEnemyTarget* _target = nullptr;  // the player or a hostage of the stage, both live as long as the scene
    State _state = State::None;
};

}  // namespace Client::Enemies
