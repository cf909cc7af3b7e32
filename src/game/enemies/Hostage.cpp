/*
 * Drives a hostage through its states: OnEnable starts Fear, and from there Update leads to Happy
 * or TakeDamage to Die. SetState leaves Fear before it enters the next state. Fear_Enter finds the
 * stage that the later steps use, so Fear lasts only if a stage with a hostage list was found.
 */
#include "game/enemies/Hostage.h"

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/framework/IInjector.h"
#include "game/progression/SharedData.h"
#include "game/stages/Stage.h"
#include "game/stages/StageHostageList.h"
#include "game/stages/StagesParent.h"

namespace Client::Characters::Hostages {

void Hostage::Fields(Engine::FieldVisitor& v) {
    v("_animator", _animator);
    v("_health", _health);
}

void Hostage::Awake() {
    IInjector& injector = *GetComponent<IInjector>();
    _stagesParent = injector.GetExternalLink<Stages::StagesParent>();
    _sharedData = injector.GetExternalLink<Client::SharedData>();
}

void Hostage::OnEnable() {
    _state = State::None;
    SetState(State::Fear);
}

void Hostage::Update() {
    // The state is tested first because _stage may be null in None, where Fear_Enter found no
    // stage.
    if (_state == State::Fear && !_stage->PlayerTargets_HasEnemy()) SetState(State::Happy);
}

void Hostage::SetState(State state) {
    if (_state == State::Fear) Fear_Exit();
    // Set before the enter call, because Fear_Enter may overwrite it with None; assigning
    // afterwards would undo that.
    _state = state;
    switch (state) {
        case State::Fear: Fear_Enter(); break;  // may fall back to None
        case State::Happy: Happy_Enter(); break;
        case State::Die: Die_Enter(); break;
        case State::None: break;
    }
}

void Hostage::Fear_Enter() {
    _stage = _stagesParent ? _stagesParent->FindStage(transform().position()) : nullptr;
    auto* list = _stage ? _stage->GetComponent<Stages::StageHostageList>() : nullptr;
    if (!list) {
        // Off every stage (or on one without a list): idle for the rest of the level.
        _state = State::None;
        return;
    }
    list->Add(this);
}

void Hostage::Fear_Exit() {
    if (auto* list = _stage->GetComponent<Stages::StageHostageList>()) list->Del(this);
}

void Hostage::Happy_Enter() {
    if (_animator) _animator->CrossFadeInFixedTime("happy", CrossFade);
    _stage->CreatePLayerLookPoint(transform().position() + Engine::Math::Up, HappyLookSeconds, HappyLookPriority);
}

void Hostage::Die_Enter() {
    if (_animator) _animator->CrossFadeInFixedTime("laying", DieCrossFade);
    if (_sharedData) _sharedData->isDeadHostage = true;
}

void Hostage::TakeDamage(int amount) {
    if (_state != State::Fear) return;
    // Take stops at 0, so with 3 points left a hit of 5 leaves 0 and the hostage dies; later hits
    // are refused by the state test above.
    _health.Take(amount);
    if (_health.isZero()) SetState(State::Die);
}

}  // namespace Client::Characters::Hostages
