/*
 * Builds the service with the key from the settings; a static flag makes the copies in later
 * scenes do nothing.
 */
#include "game/progression/AnalyticsStarter.h"

#include "engine/services/AnalyticsSettings.h"
#include "engine/services/CrashReportingService.h"

namespace Client {

bool AnalyticsStarter::_isInit = false;

void AnalyticsStarter::Start() {
    if (_isInit) return;
    // Set before the build, so a failed build is not tried again.
    _isInit = true;
    ANALYTICS_API_KEY = Engine::AnalyticsSettings::ApiKey();
    Engine::CrashReportingService::Builder()
        .WithCrashReporting(true)
        .WithLogging(true)
        .WithLogLevel(Engine::CrashReportingService::LogLevel::Verbose)
        .WithMessaging(true)
        .Build(ANALYTICS_API_KEY);
}

}  // namespace Client
