#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file so that a crash or a failed write at any moment leaves
// either the old or the new contents readable: the new text goes to
// "<file>.tmp" in the same folder, is flushed to disk, the old file is kept
// as a backup (a hard link, or a copy where the file system has no links),
// the new one is renamed over it and the folder is flushed. A failure before the rename removes the temporary file and leaves
// the old file; a failed folder flush is reported with the new file in place
// (it may then not survive a power cut).
class SafeFileWriter {
public:
    enum class Step { Open, Write, Sync, Close, Backup, Replace, SyncFolder };
    // Called before each step; returning false makes the step fail (tests
    // use it to inject faults or to stop the process between steps).
    using Hook = std::function<bool(Step)>;

    explicit SafeFileWriter(std::filesystem::path path);

    // Without a backup path the old contents are simply replaced.
    void backupPath(std::filesystem::path value) { _backupPath = std::move(value); }
    void hook(Hook value) { _hook = std::move(value); }

    bool Write(std::string_view contents);
    // What went wrong in the last failed Write ("write: No space left on device").
    const std::string& error() const { return _error; }
    // Whether the last Write put the new file in place (also when only the folder flush failed).
    bool replaced() const { return _replaced; }

    std::filesystem::path temporaryPath() const;
    static const char* StepName(Step step);

private:
    bool Injected(Step step) const;
    bool Fail(Step step, const std::string& reason);
    bool Backup();
    bool SyncFolder();

    std::filesystem::path _path;
    std::filesystem::path _backupPath;
    Hook _hook;
    std::string _error;
    bool _replaced = false;
};

}  // namespace Engine
