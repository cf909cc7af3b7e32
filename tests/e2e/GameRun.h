#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the spellpath binary and collects what it printed, for end-to-end tests.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The report: the last line of standard output that is a JSON object.
    nlohmann::json report() const;

    static GameRun Start(const std::vector<std::string>& arguments);
    // The same through a launcher (such as one that provides a display), of
    // the game or of a copy of it elsewhere.
    static GameRun StartWith(const std::string& launcher, const std::vector<std::string>& arguments,
                             const std::string& program = SPELLPATH_EXECUTABLE);
};

// A scratch folder for one test's files (preference store, input scripts).
struct ScratchFolder {
    ScratchFolder();
    ~ScratchFolder();
    std::string path;
    std::string Write(const std::string& name, const std::string& text) const;
};
