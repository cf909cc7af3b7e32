#pragma once
#include <filesystem>

namespace Engine {

// Where the game keeps the player's files: $XDG_DATA_HOME/spellpath, else
// ~/.local/share/spellpath. The folder may not exist yet.
class UserDataFolder {
public:
    static std::filesystem::path Path();
};

}  // namespace Engine
