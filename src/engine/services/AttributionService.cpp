/*
 * Starts the shared sink with an empty key, logged as "unset".
 */
#include "engine/services/AttributionService.h"

#include "engine/services/AnalyticsSink.h"

namespace Engine {

void AttributionService::Awake() { AnalyticsSink::Shared(ServiceName).Start(""); }

}  // namespace Engine
