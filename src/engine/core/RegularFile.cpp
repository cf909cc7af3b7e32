/*
 * Opens a file, checks that it is regular and within the limit, then reads it whole. The checks
 * look at the open descriptor rather than the path, so they concern the very file that is read,
 * even if the path is replaced meanwhile. Each failure it reports carries a status and a message
 * with empty text, never partial contents.
 */
#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
struct Descriptor {
    // Closes the descriptor on every return path; a negative value means the open failed and there
    // is nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& path, std::size_t limit) {
    Result result;
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file can't exist either.
        result.status = errno == ENOENT || errno == ENOTDIR ? Status::Absent : Status::Failed;
        result.error = result.status == Status::Absent ? "missing file" : std::strerror(errno);
        return result;
    }
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        // The status is already Failed by default.
        result.error = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
        result.error = "not a regular file";
        return result;
    }
    auto tooLarge = [&] {
        result.status = Status::TooLarge;
        result.error = "larger than " + SizeText(limit);
        result.text.clear();
        return result;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    // The file may grow while it is read: the limit holds for what is read, not for what fstat said.
    for (;;) {
        ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (errno == EINTR) continue;
            result.error = std::strerror(errno);
            result.text.clear();
            return result;
        }
        // Tested before appending, so the text never exceeds the limit; a file of exactly the
        // limit is accepted.
        if (result.text.size() + static_cast<std::size_t>(count) > limit) return tooLarge();
        result.text.append(buffer, static_cast<std::size_t>(count));
    }
    result.status = Status::Read;
    return result;
}

std::string RegularFile::SizeText(std::size_t bytes) {
    constexpr std::size_t MiB = std::size_t(1) << 20;
    // 1048576 gives "1 MiB", while 1572864 is not a whole number and stays "1572864 bytes".
    if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace Engine
