#pragma once
#include <string>

namespace Engine {

class AnalyticsSink;

// The analytics and crash-reporting service, configured through a builder
// and started once per process by Build(apiKey).
class CrashReportingService {
public:
    static constexpr const char* ServiceName = "crash-reporting";

    enum class LogLevel { Error, Warning, Info, Debug, Verbose };
    static const char* LogLevelName(LogLevel level);

    class Builder {
    public:
        Builder& WithCrashReporting(bool enabled);
        Builder& WithLogging(bool enabled);
        Builder& WithLogLevel(LogLevel level);
        Builder& WithMessaging(bool enabled);
        // Starts the process-wide service; false when it had already started.
        bool Build(const std::string& apiKey) const;
        // Starts the given sink instead (tests).
        bool Build(const std::string& apiKey, AnalyticsSink& sink) const;

    private:
        bool _crashReporting = false;
        bool _logging = false;
        LogLevel _logLevel = LogLevel::Warning;
        bool _messaging = false;
    };
};

}  // namespace Engine
