#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Reads a whole file that has to be a regular file of bounded size: a FIFO,
// a device or a folder named where a file is expected must neither block the
// reader nor fill memory, and is reported instead.
class RegularFile {
public:
    enum class Status { Read, Absent, NotRegular, TooLarge, Failed };
    struct Result {
        Status status = Status::Failed;
        std::string text;   // the contents, when read
        std::string error;  // why not, in words ("not a regular file", "larger than 1 MiB", "Permission denied")
    };

    static Result Read(const std::filesystem::path& path, std::size_t limit);
    // "1 MiB", "512 bytes": how messages name a limit.
    static std::string SizeText(std::size_t bytes);
};

}  // namespace Engine
