#include "engine/services/GameAnalyticsService.h"

#include "engine/services/AnalyticsSink.h"

namespace Engine {

// The service takes no key of its own at start-up.
void GameAnalyticsService::Initialize() { AnalyticsSink::Shared(ServiceName).Start(""); }

}  // namespace Engine
