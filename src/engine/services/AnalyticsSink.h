#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// One analytics service kept on the device: no network, it appends its
// events as JSON lines to a log file. An API key is never written, only
// whether one is set.
class AnalyticsSink {
public:
    AnalyticsSink(std::string service, std::filesystem::path logPath);

    // The process-wide sink of a service, logging to DefaultLogPath().
    static AnalyticsSink& Shared(const std::string& service);
    // <user data folder>/analytics.log, beside the preference store.
    static std::filesystem::path DefaultLogPath();
    // What a log may say about a key: "set" or "unset".
    static const char* KeyState(const std::string& apiKey);

    // Records the start event with the given options, the first time only;
    // returns whether this call started the service.
    bool Start(const std::string& apiKey, const nlohmann::json& options = nlohmann::json::object());
    bool started() const { return _started; }
    const std::string& service() const { return _service; }
    const std::filesystem::path& logPath() const { return _logPath; }

private:
    bool Append(const std::string& line) const;

    std::string _service;
    std::filesystem::path _logPath;
    bool _started = false;
};

}  // namespace Engine
