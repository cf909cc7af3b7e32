/*
 * Appends one JSON line to a log file when a service starts. Shared hands out one sink per service
 * name, and the sink's started flag is what limits the event to once per process. Start builds the
 * line and Append writes it; a failed write is logged as a warning and does not reach the caller.
 */
#include "engine/services/AnalyticsSink.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/UserDataFolder.h"

namespace Engine {

namespace {
std::string UtcTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}
}  // namespace

AnalyticsSink::AnalyticsSink(std::string service, std::filesystem::path logPath)
    : _service(std::move(service)), _logPath(std::move(logPath)) {}

AnalyticsSink& AnalyticsSink::Shared(const std::string& service) {
    static std::map<std::string, std::unique_ptr<AnalyticsSink>> sinks;
    auto& sink = sinks[service];
    // The map holds a null pointer for a name seen for the first time; later calls ignore
    // everything but the name.
    if (!sink) sink = std::make_unique<AnalyticsSink>(service, DefaultLogPath());
    return *sink;
}

std::filesystem::path AnalyticsSink::DefaultLogPath() { return UserDataFolder::Path() / "analytics.log"; }

const char* AnalyticsSink::KeyState(const std::string& apiKey) { return apiKey.empty() ? "unset" : "set"; }

bool AnalyticsSink::Start(const std::string& apiKey, const nlohmann::json& options) {
    if (_started) return false;
    // Set before writing, so a failed write is not retried and Start still returns true.
    _started = true;
    nlohmann::json event = {
        {"time", UtcTimestamp()}, {"service", _service}, {"event", "start"}, {"key", KeyState(apiKey)}};
    if (options.is_object() && !options.empty()) event["options"] = options;
    // Indent -1 keeps the event on one line, and the replace handler puts U+FFFD for invalid UTF-8
    // where dump would otherwise throw.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (Append(line))
        Log::Info("Analytics service " + _service + " started (key " + KeyState(apiKey) + ")");
    return true;
}

bool AnalyticsSink::Append(const std::string& line) const {
    std::error_code code;
    // The error code only keeps this from throwing; a missing folder shows up when open fails.
    if (_logPath.has_parent_path()) std::filesystem::create_directories(_logPath.parent_path(), code);
    // One write per event with O_APPEND keeps lines whole when several processes log.
    int fd = ::open(_logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Read before close, which may change errno.
    std::string error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (!written) Log::Warning("Analytics service " + _service + " could not record to " + _logPath.string() + " (" + error + ")");
    return written;
}

}  // namespace Engine
