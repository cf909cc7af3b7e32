/*
 * Collects service options in a builder and hands them to an analytics sink as JSON. The setters
 * return the builder for chaining, and nothing is recorded until Build. Options from a second
 * Build on the same sink are dropped, since the sink starts only once.
 */
#include "engine/services/CrashReportingService.h"

#include "engine/services/AnalyticsSink.h"

namespace Engine {

const char* CrashReportingService::LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
        case LogLevel::Debug: return "debug";
        case LogLevel::Verbose: return "verbose";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

using Builder = CrashReportingService::Builder;

Builder& Builder::WithCrashReporting(bool enabled) {
    _crashReporting = enabled;
    return *this;
}

Builder& Builder::WithLogging(bool enabled) {
    _logging = enabled;
    return *this;
}

Builder& Builder::WithLogLevel(LogLevel level) {
    _logLevel = level;
    return *this;
}

Builder& Builder::WithMessaging(bool enabled) {
    _messaging = enabled;
    return *this;
}

bool Builder::Build(const std::string& apiKey) const { return Build(apiKey, AnalyticsSink::Shared(ServiceName)); }

bool Builder::Build(const std::string& apiKey, AnalyticsSink& sink) const {
    // Untouched options are recorded too: a default builder gives false for the three switches and
    // "warning" as the level.
    return sink.Start(apiKey, {{"crashReporting", _crashReporting},
                               {"logging", _logging},
                               {"logLevel", LogLevelName(_logLevel)},
                               {"messaging", _messaging}});
}

}  // namespace Engine
