/*
 * Adds SceneMaterialConfig to the type registry, so that content can name it.
 */
#include "game/common/CommonTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/common/SceneMaterialConfig.h"

namespace Client {

void RegisterCommonTypes() { Engine::TypeRegistry::Register<SceneMaterialConfig>(); }

}  // namespace Client
