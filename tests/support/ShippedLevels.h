#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The level scenes the game ships, in play order, as the level loop lists them.
inline std::vector<std::string> ShippedLevels() {
    std::ifstream file(SPELLPATH_SOURCE_DIR "/content/templates/progression/level-loop.json");
    const nlohmann::json loop = nlohmann::json::parse(file);
    return loop.at("object").at("components").at(0).at("_levelsName").get<std::vector<std::string>>();
}
