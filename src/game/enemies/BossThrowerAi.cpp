/*
 * Alternates two states, driven from two sides. Update polls the nav agent and switches to Throw
 * on arrival, while the animation event, handled in OnAnimEvent, releases the crate and switches
 * back to walking. Both go through SetState, which runs the entry step of the new state before
 * storing it. Enter subscribes to the event and Exit removes the same handler at the same order,
 * so the throw frame is heard only between the two.
 */
#include "game/enemies/BossThrowerAi.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/mixer/SoundBank.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/common/IEnemyTarget.h"
#include "game/enemies/BoxProjectile.h"
#include "game/framework/IInjector.h"
#include "game/framework/Tweener.h"

namespace Client::Enemies {

void BossThrowerAi::Fields(Engine::FieldVisitor& v) {
    v("_pointA", _pointA);
    v("_pointB", _pointB);
    v("_throwPoint", _throwPoint);
    v("_boxProjectileTemplate", _boxProjectileTemplate);
}

void BossThrowerAi::Awake(IInjector& injector) {
    _player = injector.GetExternalLink<IEnemyTarget>();
    _navAgent = injector.GetInternalLink<Engine::NavMeshAgent>();
    _animator = injector.GetInternalLink<Engine::Animator>();
    _animEvent = &injector.GetInternalEvent<AnimEvent>();
}

void BossThrowerAi::Enter() {
    _state = State::None;
    SetState(State::MoveToPoint);
    _animEvent->Add(Quarn::CustomEvent::Bind<&BossThrowerAi::OnAnimEvent>(this), AnimOrder);
}

void BossThrowerAi::Exit() { _animEvent->Del(Quarn::CustomEvent::Bind<&BossThrowerAi::OnAnimEvent>(this), AnimOrder); }

void BossThrowerAi::Update() {
    // Arrival is judged only once the path is no longer pending; the distance is not consulted
    // before that.
    if (_state == State::MoveToPoint && !_navAgent->pathPending() && _navAgent->remainingDistance() < ArriveDistance)
        SetState(State::Throw);
}

void BossThrowerAi::SetState(State state) {
    // _state still holds the state being left here, since it is assigned last. Leaving Throw gives
    // turning back to the agent, which Throw_Enter took away.
    if (_state == State::Throw) _navAgent->updateRotation(true);
    switch (state) {
        case State::MoveToPoint: MoveToPoint_Enter(); break;
        case State::Throw: Throw_Enter(); break;
        case State::None: break;
    }
    _state = state;
}

void BossThrowerAi::MoveToPoint_Enter() {
    if (_animator) _animator->CrossFadeInFixedTime("walk", CrossFade);
    // An even count picks A and an odd one B: 0 goes to A, 1 to B, 2 to A again.
    const Engine::Ref<Engine::Transform>& point = _pointsWayId % 2 == 0 ? _pointA : _pointB;
    if (point) _navAgent->SetDestination(point->position());
    ++_pointsWayId;
}

void BossThrowerAi::Throw_Enter() {
    _navAgent->ResetPath();
    if (_animator) _animator->CrossFadeInFixedTime("throw", CrossFade);
    // Otherwise the agent's own steering would compete with the turn started below.
    _navAgent->updateRotation(false);
    if (!_player) return;
    Engine::Transform& body = _navAgent->transform();
    glm::vec3 toPlayer = _player->transform().position() - body.position();
    // Dropping the height leaves a turn about the vertical axis, so the boss does not tilt. A
    // player straight above or below leaves no direction to face, and the turn is skipped.
    toPlayer.y = 0;
    if (glm::length(toPlayer) < 1e-4f) return;
    const float yaw = Engine::Math::EulerAngles(Engine::Math::LookRotation(toPlayer)).y;
    // The tween blends quaternions along the shorter arc.
    _navAgent->StartRoutine(Quarn::Tweener::RotateTo(body, Engine::Math::Euler(0, yaw, 0), TurnSeconds));
}

void BossThrowerAi::OnAnimEvent(AnimEvent& data, Quarn::CustomEvent::EventOptions&) {
    // The state changes on the first release, so a further "throw" event while the clip blends out
    // launches no second crate.
    if (_state != State::Throw || data.name != "throw") return;
    if (_boxProjectileTemplate && _throwPoint) {
        _navAgent->world().System<Engine::SoundBank>().Play("boss-throw");
        BoxProjectile* box = _navAgent->world().Instantiate(*_boxProjectileTemplate, _throwPoint->position(),
                                                            _throwPoint->rotation());
        box->victim(_player);
        // One unit above the player's position, the same spot BoxProjectile measures its reach
        // from.
        if (_player) box->SetVelocityWithPoint(_player->transform().position() + Engine::Math::Up);
    }
    SetState(State::MoveToPoint);
}

}  // namespace Client::Enemies
