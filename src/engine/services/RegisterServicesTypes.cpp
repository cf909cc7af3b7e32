/*
 * Adds both service components to the type registry, ahead of loading content that names them.
 */
#include "engine/services/RegisterServicesTypes.h"

#include "engine/services/AttributionService.h"
#include "engine/services/GameAnalyticsService.h"

namespace Engine {

void RegisterServicesTypes() {
    TypeRegistry::Register<GameAnalyticsService>();
    TypeRegistry::Register<AttributionService>();
}

}  // namespace Engine
