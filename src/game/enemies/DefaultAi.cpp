#include "game/enemies/DefaultAi.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/common/IEnemyTarget.h"
#include "game/enemies/Hostage.h"
#include "game/framework/IInjector.h"
#include "game/stages/IStageProvider.h"
#include "game/stages/Stage.h"
#include "game/stages/StageHostageList.h"

namespace Client::Enemies {

IEnemyTarget* DefaultAi::FindTarget(IEnemyTarget* cachedTarget, const Stages::Stage* stage, IEnemyTarget* player) {
    if (cachedTarget && cachedTarget->isAlive()) return cachedTarget;
    if (stage) {
        if (const auto* list = stage->GetComponent<Stages::StageHostageList>()) {
            for (int i = 0; i < list->Count(); ++i) {
                Characters::Hostages::Hostage* hostage = list->Get(i);
                if (hostage && hostage->isAlive()) return hostage;
            }
        }
    }
    return player && player->isAlive() ? player : nullptr;
}

void DefaultAi::Fields(Engine::FieldVisitor& v) { v("_damage", _damage); }

void DefaultAi::Awake(IInjector& injector) {
    _navMeshAgent = injector.GetInternalLink<Engine::NavMeshAgent>();
    _animator = injector.GetInternalLink<Engine::Animator>();
    _animAttackEvent = &injector.GetInternalEvent<AnimEvent>();
    _player = injector.GetExternalLink<IEnemyTarget>();
    _stageProvider = injector.GetInternalLink<Stages::IStageProvider>();
}

void DefaultAi::Enter() {
    _state = State::None;
    SetState(State::Idle);
    _animAttackEvent->Add(Quarn::CustomEvent::Bind<&DefaultAi::OnAnimAttackEvent>(this), AnimOrder);
}

void DefaultAi::Exit() { _animAttackEvent->Del(Quarn::CustomEvent::Bind<&DefaultAi::OnAnimAttackEvent>(this), AnimOrder); }

void DefaultAi::Update() {
    _target = FindTarget(_target, _stageProvider ? _stageProvider->stage() : nullptr, _player);
    switch (_state) {
        case State::Idle:
            if (TargetAlive()) SetState(State::Pursuit);
            break;
        case State::Pursuit: Pursuit_Update(); break;
        case State::Attack: Attack_Update(); break;
        case State::None: break;
    }
}

void DefaultAi::SetState(State state) {
    switch (state) {
        case State::Idle:
            if (_animator) _animator->CrossFadeInFixedTime("idle-simple", CrossFade);
            break;
        case State::Pursuit: Pursuit_Enter(); break;
        case State::Attack: Attack_Enter(); break;
        case State::None: break;
    }
    _state = state;
}

bool DefaultAi::TargetAlive() const { return _target && _target->isAlive(); }

void DefaultAi::Pursuit_Enter() {
    if (_animator) _animator->CrossFadeInFixedTime("walk", CrossFade);
    // Once: the destination is not refreshed while walking.
    if (_target) _navMeshAgent->SetDestination(_target->transform().position());
}

void DefaultAi::Pursuit_Update() {
    if (_navMeshAgent->pathPending()) return;
    // Strike only from where the attack would hold: an attacker that stopped
    // inside the reach but within its slack of the edge would walk again on
    // its next frame, lose its path, brake, and never reach a hit frame.
    if (!_target) return;
    const float remaining = _navMeshAgent->remainingDistance();
    if (remaining < _target->radius() && remaining + ReachSlack <= _target->radius()) SetState(State::Attack);
}

void DefaultAi::Attack_Enter() {
    _navMeshAgent->ResetPath();
    if (_animator) _animator->CrossFadeInFixedTime("attack", CrossFade);
}

void DefaultAi::Attack_Update() {
    if (!TargetAlive()) {
        SetState(State::Idle);
        return;
    }
    // Across the ground: the mesh an agent stands on lies up to a few
    // centimetres above the floor its victim stands on, and against a reach
    // of 0.8 that height alone would send the attacker walking again.
    const glm::vec3 apart = _target->transform().position() - _navMeshAgent->nextPosition();
    const float distance = glm::length(glm::vec2(apart.x, apart.z));
    if (distance + ReachSlack > _target->radius()) SetState(State::Pursuit);
}

void DefaultAi::OnAnimAttackEvent(AnimEvent& data, Quarn::CustomEvent::EventOptions&) {
    if (data.name == "attack" && _state == State::Attack && TargetAlive()) _target->TakeDamage(_damage);
}

}  // namespace Client::Enemies
