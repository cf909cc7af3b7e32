/*
 * Adds its own transform to the stage's targets at start and takes it out when destroyed, by the
 * timer or by an earlier call. The stage must be set before Start, and the priority must not
 * change in between, because removal matches on it.
 */
#include "game/stages/StagePlayerLookPoint.h"

#include "engine/core/World.h"
#include "game/stages/Stage.h"

namespace Client::Stages {

void StagePlayerLookPoint::Start() {
    Invoke(&StagePlayerLookPoint::Destroy, _lifetime);
    _stage->PlayerTargets_Add({_priority, &transform()});
}

void StagePlayerLookPoint::Destroy() {
    _stage->PlayerTargets_Del({_priority, &transform()});
    world().Destroy(&sceneObject());
}

void StagePlayerLookPoint::Fields(Engine::FieldVisitor& v) {
    v("lifetime", _lifetime);
    v("stage", _stage);
    v("priority", _priority);
}

}  // namespace Client::Stages
