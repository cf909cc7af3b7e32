/*
 * Enters the framework's types in the engine's type registry with one call.
 */
#include "game/framework/FrameworkTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/framework/Behaviour.h"
#include "game/framework/ClickAction.h"
#include "game/framework/ClickSlotAction.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/framework/SharedObject.h"

namespace Quarn {

void RegisterFrameworkTypes() {
    Engine::TypeRegistry::Register<SceneLinkRegistrator>();
    // The leading :: is needed because SharedObject is declared in the global namespace, while the
    // other types here are found in Quarn.
    Engine::TypeRegistry::Register<::SharedObject>();
    Engine::TypeRegistry::Register<ClickAction>();
    Engine::TypeRegistry::Register<ClickSlotAction>();
    Engine::TypeRegistry::Register<Behaviour>();
}

}  // namespace Quarn
