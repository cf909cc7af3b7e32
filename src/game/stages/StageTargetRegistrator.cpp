#include "game/stages/StageTargetRegistrator.h"

#include "engine/core/Transform.h"
#include "game/framework/IInjector.h"
#include "game/stages/Stage.h"
#include "game/stages/StagesParent.h"

namespace Client::Stages {

void StageTargetRegistrator::Awake(IInjector& injector) {
    _transform = injector.GetInternalLink<Engine::Transform>();
    _stagesParent = injector.GetExternalLink<StagesParent>();
}

bool StageTargetRegistrator::IsPlayerOnStage() const { return _stage && _stage->isPlayerOnStage(); }

void StageTargetRegistrator::Enter() {
    // Without a stage nothing is registered; the behaviour stays on, so a
    // further switch-on does not search again.
    _stage = _stagesParent->FindStage(_transform->position());
    if (_stage) _stage->PlayerTargets_Add({EnemyPriority, _playerLookAtPoint});
}

void StageTargetRegistrator::Exit() {
    if (!_stage) return;
    // Removal first: the look point joins on its first frame, so the list
    // may be empty for the rest of this frame.
    _stage->PlayerTargets_Del({EnemyPriority, _playerLookAtPoint});
    _stage->CreatePLayerLookPoint(_playerLookAtPoint->position(), LeftLookSeconds, LeftPriority);
}

void StageTargetRegistrator::Fields(Engine::FieldVisitor& v) { v("_playerLookAtPoint", _playerLookAtPoint); }

}  // namespace Client::Stages
