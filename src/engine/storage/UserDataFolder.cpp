#include "engine/storage/UserDataFolder.h"

#include <cstdlib>

namespace Engine {

std::filesystem::path UserDataFolder::Path() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "spellpath";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "spellpath";
}

}  // namespace Engine
