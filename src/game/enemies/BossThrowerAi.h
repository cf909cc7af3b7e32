#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/enemies/AnimEvent.h"
#include "game/framework/Behaviour.h"
#include "game/framework/OrderableEvent.h"

namespace Engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace Engine

namespace Client {
class IEnemyTarget;
}

namespace Client::Enemies {

class BoxProjectile;

// The boss's mind: walks to point A, turns to the player and throws a
// crate on the throw clip's release frame, walks to point B, and so on.
class BossThrowerAi : public Quarn::Behaviour {
public:
    enum class State : int32_t { None = 0, MoveToPoint = 1, Throw = 2 };
    static constexpr float CrossFade = 0.25f;
    static constexpr float ArriveDistance = 0.5f;
    static constexpr float TurnSeconds = 0.8f;
    static constexpr int AnimOrder = 100;

    void Awake(IInjector& injector) override;
    void Fields(Engine::FieldVisitor& v) override;
    State state() const { return _state; }
    int32_t pointsWayId() const { return _pointsWayId; }

protected:
    void Enter() override;
    void Exit() override;
    void Update() override;

private:
    void SetState(State state);
    void MoveToPoint_Enter();
    void Throw_Enter();
    void OnAnimEvent(AnimEvent& data, Quarn::CustomEvent::EventOptions& options);

    Engine::Ref<Engine::Transform> _pointA;
    Engine::Ref<Engine::Transform> _pointB;
    Engine::Ref<Engine::Transform> _throwPoint;
    Engine::Ref<BoxProjectile> _boxProjectileTemplate;
    IEnemyTarget* _player = nullptr;  // lives as long as the scene
    Engine::Ref<Engine::NavMeshAgent> _navAgent;
    Engine::Ref<Engine::Animator> _animator;
    Quarn::CustomEvent::OrderableEvent<AnimEvent>* _animEvent = nullptr;  // owned by the enemy
    State _state = State::None;
    int32_t _pointsWayId = 0;  // legs walked; never reset, its parity picks the next point
};

}  // namespace Client::Enemies
