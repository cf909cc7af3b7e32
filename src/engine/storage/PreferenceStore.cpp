#include "engine/storage/PreferenceStore.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/UserDataFolder.h"

namespace Engine {

namespace {
enum class ReadStatus { Read, Absent, Failed };

// Whole-file read that tells an absent file from one that exists but cannot be read.
ReadStatus ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Absent;
        error = std::strerror(errno);
        return ReadStatus::Failed;
    }
    text.clear();
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return ReadStatus::Read;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path path) : _path(std::move(path)) { Load(); }

std::filesystem::path PreferenceStore::DefaultPath() { return UserDataFolder::Path() / "prefs.json"; }

std::filesystem::path PreferenceStore::backupPath() const { return WithSuffix(_path, ".bak"); }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) { _values[key] = std::int32_t(value); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetString(const std::string& key, std::string value) { _values[key] = std::move(value); }

bool PreferenceStore::HasKey(const std::string& key) const { return _values.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) { _values.erase(key); }

void PreferenceStore::DeleteAll() { _values.clear(); }

bool PreferenceStore::Save() {
    SafeFileWriter writer(_path);
    writer.backupPath(backupPath());
    writer.hook(_writeHook);
    if (writer.Write(PreferenceFormat::Format(_values))) return true;
    Log::Warning("Preference store " + _path.string() + " was not saved (" + writer.error() + ")");
    return false;
}

void PreferenceStore::Load() {
    std::string text;
    std::string error;
    switch (ReadFile(_path, text, error)) {
        case ReadStatus::Absent: return;
        case ReadStatus::Failed: return Recover(error);
        case ReadStatus::Read: break;
    }
    std::optional<PreferenceFormat::Parsed> parsed = PreferenceFormat::Parse(text);
    if (!parsed) return Recover("not a JSON object");
    _values = std::move(parsed->values);
    WarnRejected(_path, *parsed);
}

void PreferenceStore::Recover(const std::string& reason) {
    std::filesystem::path aside = MoveAside();
    std::string text;
    std::string error;
    std::optional<PreferenceFormat::Parsed> backup;
    if (ReadFile(backupPath(), text, error) == ReadStatus::Read) backup = PreferenceFormat::Parse(text);
    std::string message = "Preference store " + _path.string() + " could not be read (" + reason + "); " +
                          (aside.empty() ? std::string("it could not be moved aside")
                                         : "kept as " + aside.filename().string()) +
                          (backup ? "; restored from " + backupPath().filename().string()
                                  : std::string("; no sound backup, starting empty"));
    Log::Warning(message);
    if (!backup) return;
    _values = std::move(backup->values);
    WarnRejected(backupPath(), *backup);
    // Put the restored state back on disk now, so that losing it later cannot
    // depend on the backup surviving until the next save.
    Save();
}

std::filesystem::path PreferenceStore::MoveAside() const {
    const std::filesystem::path base = WithSuffix(_path, ".corrupt-" + Timestamp());
    std::filesystem::path aside = base;
    std::error_code code;
    for (int n = 2; std::filesystem::exists(aside, code); ++n) aside = WithSuffix(base, "-" + std::to_string(n));
    if (::rename(_path.c_str(), aside.c_str()) != 0) return {};
    return aside;
}

void PreferenceStore::WarnRejected(const std::filesystem::path& file, const PreferenceFormat::Parsed& parsed) const {
    if (parsed.rejected.empty()) return;
    std::string keys;
    for (const std::string& key : parsed.rejected) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log::Warning("Preference store " + file.string() + ": ignored keys that are neither 32-bit integers nor strings: " +
                 keys);
}

}  // namespace Engine
