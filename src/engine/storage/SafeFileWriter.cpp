/*
 * Writes a file by way of a temporary one, in an order of steps that matters: the data is flushed
 * before the rename, so that the final name receives flushed text, and the backup is made before
 * it too, while that name still leads to the old contents. The helpers leave their reason in
 * errno, which Write turns into a message through Fail. The hook is asked before each step and can
 * make it fail.
 */
#include "engine/storage/SafeFileWriter.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view data) {
    // A write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // with what is left: of 10 bytes with 4 taken, the last 6 follow. Empty data succeeds without
    // a call.
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}
}  // namespace

SafeFileWriter::SafeFileWriter(std::filesystem::path path) : _path(std::move(path)) {}

std::filesystem::path SafeFileWriter::temporaryPath() const {
    std::filesystem::path temporary = _path;
    temporary += ".tmp";
    return temporary;
}

const char* SafeFileWriter::StepName(Step step) {
    switch (step) {
        case Step::Open: return "open";
        case Step::Write: return "write";
        case Step::Sync: return "sync";
        case Step::Close: return "close";
        case Step::Backup: return "backup";
        case Step::Replace: return "rename";
        case Step::SyncFolder: return "sync folder";
    }
    return "?";
}

bool SafeFileWriter::Injected(Step step) const { return _hook && !_hook(step); }

bool SafeFileWriter::Fail(Step step, const std::string& reason) {
    _error = std::string(StepName(step)) + ": " + reason;
    return false;
}

bool SafeFileWriter::Write(std::string_view contents) {
    _error.clear();
    _replaced = false;
    std::error_code code;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), code);
        if (code) return Fail(Step::Open, "cannot create folder: " + code.message());
    }
    const std::filesystem::path temporary = temporaryPath();
    int fd = -1;
    // Everything before the rename can fail without touching the old file;
    // the temporary file is removed on the way out.
    auto abandon = [&](Step step, const std::string& reason) {
        // Callers pass ErrnoText() as an argument, so the message is built before close and unlink
        // can change errno.
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(step, reason);
    };

    if (Injected(Step::Open)) return abandon(Step::Open, "injected fault");
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return abandon(Step::Open, ErrnoText());
    if (Injected(Step::Write)) return abandon(Step::Write, "injected fault");
    if (!WriteAll(fd, contents)) return abandon(Step::Write, ErrnoText());
    if (Injected(Step::Sync)) return abandon(Step::Sync, "injected fault");
    if (::fsync(fd) != 0) return abandon(Step::Sync, ErrnoText());
    if (Injected(Step::Close)) return abandon(Step::Close, "injected fault");
    int closed = ::close(fd);
    // The descriptor is given up even when close fails, so that abandon does not close it again.
    fd = -1;
    if (closed != 0) return abandon(Step::Close, ErrnoText());
    if (Injected(Step::Backup)) return abandon(Step::Backup, "injected fault");
    if (!Backup()) return abandon(Step::Backup, ErrnoText());
    if (Injected(Step::Replace)) return abandon(Step::Replace, "injected fault");
    if (::rename(temporary.c_str(), _path.c_str()) != 0) return abandon(Step::Replace, ErrnoText());
    _replaced = true;
    // The new file is in place; without the folder flush it may not survive a power cut.
    if (Injected(Step::SyncFolder)) return Fail(Step::SyncFolder, "injected fault");
    // Uses Fail and not abandon, as the temporary name is gone once renamed.
    if (!SyncFolder()) return Fail(Step::SyncFolder, ErrnoText());
    return true;
}

bool SafeFileWriter::Backup() {
    if (_backupPath.empty()) return true;
    struct stat info;
    if (::lstat(_path.c_str(), &info) != 0) {
        // No old file: keep whatever backup there is, it may be the only sound state left.
        return errno == ENOENT;
    }
    // link refuses an existing name, so the older backup goes first; an absent one is no error.
    if (::unlink(_backupPath.c_str()) != 0 && errno != ENOENT) return false;
    // Both names now share the old file's data; the later rename moves just the main name to the
    // new file.
    if (::link(_path.c_str(), _backupPath.c_str()) == 0) return true;
    if (errno != EMLINK && errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // No hard links here (the browser's file system): a copy keeps the old state as well.
    std::error_code code;
    std::filesystem::copy_file(_path, _backupPath, code);
    // Write reads the reason from errno, which copy_file does not promise to set.
    if (code) errno = code.value();
    return !code;
}

bool SafeFileWriter::SyncFolder() {
    const std::filesystem::path folder = _path.has_parent_path() ? _path.parent_path() : ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    // close may overwrite the errno of a failed fsync, which Write reports.
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

}  // namespace Engine
