#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Client {

// Starts the analytics and crash-reporting service on its first frame, once
// per process. The API key is a setting (see Engine::AnalyticsSettings),
// never part of the code or the content.
class AnalyticsStarter : public Engine::Component {
public:
    void Start() override;

private:
    static bool _isInit;
    std::string ANALYTICS_API_KEY;
};

}  // namespace Client
