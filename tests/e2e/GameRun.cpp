/*
 * Runs the game through the shell and hands back its exit code and output as a GameRun. StartWith
 * builds one quoted command line, sends both output streams to files in a scratch folder of its
 * own, and reads them back before that folder is removed on return. report() then picks the JSON
 * out of the captured text.
 */
#include "GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

GameRun GameRun::Start(const std::vector<std::string>& arguments) { return StartWith("", arguments); }

GameRun GameRun::StartWith(const std::string& launcher, const std::vector<std::string>& arguments,
                           const std::string& program) {
    ScratchFolder scratch;
    // The game writes beside the user's data (analytics); keep runs out of the real folder.
    std::string command = "XDG_DATA_HOME=" + Quote(scratch.path + "/data") + " " +
                          (launcher.empty() ? std::string() : Quote(launcher) + " ") + Quote(program);
    for (const auto& argument : arguments) command += " " + Quote(argument);
    command += " >" + Quote(scratch.path + "/out") + " 2>" + Quote(scratch.path + "/err") + " </dev/null";
    GameRun run;
    int status = std::system(command.c_str());
    // -1 marks a shell that did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(scratch.path + "/out");
    run.err = ReadAll(scratch.path + "/err");
    return run;
}

nlohmann::json GameRun::report() const {
    std::istringstream lines(out);
    std::string line;
    nlohmann::json last;
    while (std::getline(lines, line)) {
        // The false turns off exceptions, so ordinary log lines come back as discarded and are
        // skipped. Without any object line the result stays null.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) last = parsed;
    }
    return last;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spellpath-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name. On failure path
    // stays empty, and the destructor removes nothing.
    path = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& text) const {
    std::string file = path + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a game starts. Folders within name must already exist.
    std::ofstream(file) << text;
    return file;
}
