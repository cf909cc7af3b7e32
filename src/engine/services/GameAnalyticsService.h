#pragma once
#include "engine/core/Component.h"

namespace Engine {

// The game-analytics service. A template carries this component so that the
// service object lives in the scene; the game starts the service once with
// Initialize().
class GameAnalyticsService : public Component {
public:
    static constexpr const char* ServiceName = "game-analytics";

    // Starts the process-wide service (only the first call records).
    static void Initialize();
};

}  // namespace Engine
