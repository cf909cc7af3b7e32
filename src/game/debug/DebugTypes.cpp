/*
 * Adds the cheat-key behaviour and the debug window to the engine's type registry in one call.
 */
#include "game/debug/DebugTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/debug/DebugBehaviour.h"
#include "game/debug/GameDebugWindow.h"

namespace Client::Debug {

void RegisterDebugTypes() {
    Engine::TypeRegistry::Register<DebugBehaviour>();
    Engine::TypeRegistry::Register<GameDebugWindow>();
}

}  // namespace Client::Debug
