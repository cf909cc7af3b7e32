/*
 * Enters NavMeshAgent, the one component named here, in the type registry.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Engine {

void RegisterNavigationTypes() { TypeRegistry::Register<NavMeshAgent>(); }

}  // namespace Engine
