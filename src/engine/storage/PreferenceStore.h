#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/PreferenceFormat.h"
#include "engine/storage/SafeFileWriter.h"

namespace Engine {

// Integers and strings by key, kept in memory and written to one JSON file
// by an explicit Save. Reading never fails: a file that cannot be read (or
// is larger than 1 MiB) is moved aside ("<file>.corrupt-<time>") and the
// backup ("<file>.bak", the state before the last save) is used when it is
// sound, else the store starts empty; one warning says which. A file with
// keys that cannot be kept is moved aside the same way, its other keys read.
// A path that is not a regular file (a FIFO, a device, a folder) is neither
// read nor written: the store keeps the defaults, with one warning.
class PreferenceStore {
public:
    // Reads `path` (an absent file is an empty store).
    explicit PreferenceStore(std::filesystem::path path);

    // $XDG_DATA_HOME/spellpath/prefs.json, else ~/.local/share/spellpath/prefs.json.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path backupPath() const;

    // A key holds one kind: reading an integer key as a string (or the other
    // way round) gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every key to the file. On failure logs one warning and returns
    // false; the file keeps the old or (failed folder flush) the new state,
    // and the keys stay in memory for a later save. A path that was not a
    // regular file at reading returns false at once (its warning was given).
    bool Save();

    // Test seam for the write steps of Save (see SafeFileWriter::Hook).
    void writeHook(SafeFileWriter::Hook hook) { _writeHook = std::move(hook); }
    // Called after each Save that put the new file in place: where files
    // live in memory until copied (the browser's storage), the platform
    // copies them from here.
    void savedHook(std::function<void()> hook) { _savedHook = std::move(hook); }

private:
    void Load();
    void Recover(const std::string& reason);
    std::filesystem::path MoveAside() const;
    void WarnRejected(const std::filesystem::path& file, const PreferenceFormat::Parsed& parsed,
                      const std::filesystem::path& aside) const;

    std::filesystem::path _path;
    PreferenceFormat::Values _values;
    SafeFileWriter::Hook _writeHook;
    bool _notAFile = false;  // the path was not a regular file at reading
    std::function<void()> _savedHook;
};

}  // namespace Engine
