/*
 * Holds preferences in memory and exchanges them with a JSON file that has a backup beside it. The
 * constructor loads the file; getters and setters then touch only the map, so a change reaches the
 * disk only with Save. When the file cannot be used, Load hands over to Recover, which moves it
 * aside and tries the backup. A path found not to be a regular file at loading blocks saving for
 * the life of the store.
 */
#include "engine/storage/PreferenceStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/storage/UserDataFolder.h"

namespace Engine {

namespace {
// A store holds a few keys; a file beyond this is not one, and reading it must not fill memory.
constexpr std::size_t kMaxFileSize = std::size_t(1) << 20;

bool IsNonRegular(const std::filesystem::path& path) {
    struct stat info;
    // stat follows symbolic links, so a link to a regular file passes. A path that cannot be
    // examined, such as a missing one, gives false, which lets Save create the file.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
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
    // Digits and a hyphen only, as the text becomes part of a file name.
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
    // A key holding a string gives the default here, just like a missing key; nothing is
    // converted.
    return value ? *value : defaultValue;
}

// Replaces whatever the key held, even a string.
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
    // Renaming over a FIFO or a device would replace it, and the player
    // named it; the warning at reading already said nothing is saved.
    if (_notAFile) return false;
    // Checked at each save, because the path may have come to name something else since loading.
    if (IsNonRegular(_path)) {
        Log::Warning("Preference store " + _path.string() + " was not saved (not a regular file)");
        return false;
    }
    SafeFileWriter writer(_path);
    writer.backupPath(backupPath());
    writer.hook(_writeHook);
    bool saved = writer.Write(PreferenceFormat::Format(_values));
    if (!saved) Log::Warning("Preference store " + _path.string() + " was not saved (" + writer.error() + ")");
    // Depends on the file having been replaced, not on the overall result, so the hook and the
    // return value are decided separately.
    if (writer.replaced() && _savedHook) _savedHook();
    return saved;
}

void PreferenceStore::Load() {
    RegularFile::Result file = RegularFile::Read(_path, kMaxFileSize);
    switch (file.status) {
        // No file yet: the store starts empty, without a warning and without looking for a backup.
        case RegularFile::Status::Absent: return;
        case RegularFile::Status::NotRegular:
            _notAFile = true;
            Log::Warning("Preference store " + _path.string() +
                         " is not a regular file; using the defaults, nothing will be saved");
            return;
        case RegularFile::Status::TooLarge:
        // A file over the size limit is treated like one that failed to read, and both go through
        // the backup.
        case RegularFile::Status::Failed: return Recover(file.error);
        case RegularFile::Status::Read: break;
    }
    std::optional<PreferenceFormat::Parsed> parsed = PreferenceFormat::Parse(file.text);
    if (!parsed) return Recover("not a JSON object");
    // The accepted values are taken even when other members were rejected.
    _values = std::move(parsed->values);
    if (parsed->rejected.empty()) return;
    // The next saves would drop the rejected keys from the file and then
    // from its backup: keep the file as the player had it.
    std::filesystem::path aside = MoveAside();
    WarnRejected(_path, *parsed, aside);
    // The move left nothing at the path, so the accepted values are written there at once. If the
    // move failed, the original is still in place and is not overwritten here.
    if (!aside.empty()) Save();
}

void PreferenceStore::Recover(const std::string& reason) {
    // Moved before anything else, since the Save at the end writes a new file at the same path.
    std::filesystem::path aside = MoveAside();
    RegularFile::Result file = RegularFile::Read(backupPath(), kMaxFileSize);
    std::optional<PreferenceFormat::Parsed> backup;
    // A backup that is absent, too large or malformed leaves this empty, and the store then keeps
    // the empty map it began with.
    if (file.status == RegularFile::Status::Read) backup = PreferenceFormat::Parse(file.text);
    std::string message = "Preference store " + _path.string() + " could not be read (" + reason + "); " +
                          (aside.empty() ? std::string("it could not be moved aside")
                                         : "kept as " + aside.filename().string()) +
                          (backup ? "; restored from " + backupPath().filename().string()
                                  : std::string("; no sound backup, starting empty"));
    Log::Warning(message);
    if (!backup) return;
    _values = std::move(backup->values);
    // The empty path leaves out the note about a kept file, as the backup itself is not moved.
    WarnRejected(backupPath(), *backup, {});
    // Put the restored state back on disk now, so that losing it later cannot
    // depend on the backup surviving until the next save.
    Save();
}

std::filesystem::path PreferenceStore::MoveAside() const {
    const std::filesystem::path base = WithSuffix(_path, ".corrupt-" + Timestamp());
    std::filesystem::path aside = base;
    std::error_code code;
    // rename would silently replace an existing file, so a free name is sought: a second file
    // within the same second gets "-2", the next "-3". An error from exists counts as not found
    // and ends the loop.
    for (int n = 2; std::filesystem::exists(aside, code); ++n) aside = WithSuffix(base, "-" + std::to_string(n));
    // The new name is in the same folder, so the rename copies nothing. An empty result tells the
    // callers that the file is still where it was.
    if (::rename(_path.c_str(), aside.c_str()) != 0) return {};
    return aside;
}

void PreferenceStore::WarnRejected(const std::filesystem::path& file, const PreferenceFormat::Parsed& parsed,
                                   const std::filesystem::path& aside) const {
    if (parsed.rejected.empty()) return;
    std::string keys;
    // The separator carries the opening quote, so keys a and b come out as "a", "b".
    for (const std::string& key : parsed.rejected) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log::Warning("Preference store " + file.string() + ": ignored keys that are neither 32-bit integers nor strings: " +
                 keys + (aside.empty() ? std::string() : "; the file is kept as " + aside.filename().string()));
}

}  // namespace Engine
