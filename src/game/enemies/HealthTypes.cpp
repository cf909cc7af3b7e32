/*
 * Registers the health bar component with the type registry, the only type registered here.
 */
#include "game/enemies/HealthTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/enemies/HealthBar_InstanceCanvas.h"

namespace Client::Characters {

void RegisterHealthTypes() { Engine::TypeRegistry::Register<HealthBar_InstanceCanvas>(); }

}  // namespace Client::Characters
