/*
 * Picks the default content folder by probing candidates in order; a folder counts only when it
 * holds a regular file named project.json.
 */
#include "ContentFolder.h"

#include <filesystem>

namespace Spellpath {

namespace fs = std::filesystem;

namespace {
bool IsContentFolder(const fs::path& folder) {
    std::error_code code;
    return fs::is_regular_file(folder / "project.json", code);
}
}  // namespace

std::string DefaultContentFolder() {
    std::error_code code;
    fs::path executable = fs::read_symlink("/proc/self/exe", code);
    if (!code) {
        fs::path installed = (executable.parent_path() / SPELLPATH_INSTALLED_CONTENT).lexically_normal();
        if (IsContentFolder(installed)) return installed.string();
    }
    if (IsContentFolder(SPELLPATH_BUILD_CONTENT)) return SPELLPATH_BUILD_CONTENT;
    // The last resort is returned unprobed, relative to the working folder.
    return "content";
}

}  // namespace Spellpath
