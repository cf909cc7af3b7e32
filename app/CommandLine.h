#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Spellpath {

struct Options {
    std::string content;  // empty: DefaultContentFolder()
    std::string scene = "startup";
    bool headless = false;
    int frames = -1;  // headless: until the game quits when negative... bounded by the default below
    float dt = 1.0f / 60.0f;
    uint32_t seed = 0;
    int width = 540;
    int height = 960;
    std::string prefs;  // empty: the user's data folder
    std::string input;
    std::string record;  // writes every input of the run as an input script
    std::string audioCapture;  // writes the run's sound as a WAV file instead of playing it
    bool bot = false;    // the autoplayer plays
    bool report = false;
    std::string screenshot;
    int screenshotFrame = 1;
    bool help = false;
    bool version = false;
};

// Parses the command line; on a fault returns none and sets `error`.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, std::string& error);
const char* Usage();
// "spellpath 0.1.0"
std::string VersionLine();

}  // namespace Spellpath
