/*
 * Enters this folder's components in the engine's type registry, one call per class; the game's
 * RegisterTypes calls it along with the other modules. A new stage component needs a line here
 * before content can name it. IStageProvider has none, being an abstract interface that cannot be
 * created.
 */
#include "game/stages/StagesTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/stages/Platform.h"
#include "game/stages/PlatformsCreator.h"
#include "game/stages/SkyboxBehaviour.h"
#include "game/stages/Stage.h"
#include "game/stages/StageHostageList.h"
#include "game/stages/StagePlayerLookPoint.h"
#include "game/stages/StagePlayerPoint.h"
#include "game/stages/StageTargetRegistrator.h"
#include "game/stages/StagesParent.h"

namespace Client::Stages {

void RegisterStagesTypes() {
    Engine::TypeRegistry::Register<Stage>();
    Engine::TypeRegistry::Register<StagesParent>();
    Engine::TypeRegistry::Register<StagePlayerPoint>();
    Engine::TypeRegistry::Register<StagePlayerLookPoint>();
    Engine::TypeRegistry::Register<StageHostageList>();
    Engine::TypeRegistry::Register<StageTargetRegistrator>();
    Engine::TypeRegistry::Register<Platform>();
    Engine::TypeRegistry::Register<SkyboxBehaviour>();
    // Registered although it takes no part in play, so that content may name it as well.
    Engine::TypeRegistry::Register<PlatformsCreator>();
}

}  // namespace Client::Stages
