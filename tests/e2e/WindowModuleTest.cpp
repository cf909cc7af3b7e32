/*
 * Starts the real game as a child process and checks when it loads its window module and how it
 * fails without a usable one. Environment variables set in the test process reach the child by
 * inheritance, so they are set just before a run and removed just after it. The loader's own log
 * shows what a run without a window pulled in. For the failure cases the program is placed in a
 * folder of its own, where the test decides what lies beside it, and the exit code and error line
 * are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = SPELLPATH_SOURCE_DIR "/content";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shared objects the dynamic loader opened for a run, from its own log.
std::string LoadedLibraries(const std::vector<std::string>& arguments) {
    // A fresh folder per call keeps the logs of different runs apart.
    ScratchFolder scratch;
    setenv("LD_DEBUG", "libs", 1);
    // The loader appends the process id to this name, giving files such as ld.1234, one for each
    // process that writes a log.
    setenv("LD_DEBUG_OUTPUT", (scratch.path + "/ld").c_str(), 1);
    GameRun run = GameRun::Start(arguments);
    unsetenv("LD_DEBUG");
    unsetenv("LD_DEBUG_OUTPUT");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string log;
    for (const auto& entry : fs::directory_iterator(scratch.path))
        if (entry.path().filename().string().rfind("ld.", 0) == 0) log += ReadAll(entry.path());
    // Directory order is unspecified, so the joined log serves for searching, not for reading
    // events in order.
    return log;
}

TEST(WindowModuleTest, RunsWithoutAWindowLoadNeitherSdlNorTheGlLoader) {
    ScratchFolder scratch;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"},
          {"--help"},
          {"--headless", "--content", kContent, "--frames", "2", "--prefs", scratch.path + "/prefs.json"}}) {
        const std::string log = LoadedLibraries(arguments);
        // An empty log would pass the checks for absent libraries below, so a library the game
        // does load has to be found first.
        ASSERT_NE(log.find("libstdc++"), std::string::npos) << "no loader log for " << arguments[0];
        for (const char* library : {"libSDL2", "libepoxy", SPELLPATH_WINDOW_MODULE})
            EXPECT_EQ(log.find(library), std::string::npos) << arguments[0] << " loaded " << library;
    }
}

// SDL's dummy drivers have no GL, so the window fails, but only after the
// module has loaded with every symbol it names bound to the game's.
TEST(WindowModuleTest, TheBuiltModuleLoadsIntoTheGameWithoutADisplay) {
    ScratchFolder scratch;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameRun run = GameRun::Start({"--content", kContent, "--frames", "2", "--prefs", scratch.path + "/prefs.json"});
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    // The message must be about the window and not about the module, which places the failure
    // after loading.
    EXPECT_EQ(run.err.find("window module"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("spellpath: no window: "), std::string::npos) << run.err;
}

// The game linked (or copied) into a folder of its own, with no window module beside it.
struct LoneGame {
    ScratchFolder scratch;
    // Borrows the scratch folder's name to be unique, but sits in the build folder, where a hard
    // link to the executable is more likely to work: links cannot cross file systems.
    fs::path folder = fs::path(SPELLPATH_BINARY_DIR) / ("lone-game-" + fs::path(scratch.path).filename().string());
    fs::path program = folder / "bin" / "spellpath";

    LoneGame() {
        fs::create_directories(program.parent_path());
        folder = fs::canonical(folder);  // as the game sees its own path
        // Built again because canonical may have changed folder; it could not be called earlier,
        // as it needs an existing path.
        program = folder / "bin" / "spellpath";
        std::error_code linked;
        fs::create_hard_link(SPELLPATH_EXECUTABLE, program, linked);
        // linked holds the error of the link, so it is true when linking failed and a copy is
        // needed.
        if (linked) fs::copy_file(SPELLPATH_EXECUTABLE, program);
    }
    ~LoneGame() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    GameRun Run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--content", kContent, "--frames", "2", "--prefs", scratch.path + "/prefs.json"});
        return GameRun::StartWith("", arguments, program.string());
    }
};

// True for "text\n"; false for empty text, for "text" without its newline and for "a\nb\n".
bool OneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

TEST(WindowModuleTest, AWindowWithoutItsModuleEndsInOneLineAndExit1WhileHeadlessRunsPlay) {
    LoneGame game;
    GameRun missing = game.Run({});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(OneLine(missing.err)) << missing.err;
    EXPECT_NE(missing.err.find("no window module"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find((game.program.parent_path() / SPELLPATH_WINDOW_MODULE).string()), std::string::npos)
        << "the line names where the module was looked for: " << missing.err;

    // The same folder, still without a module: only the window needs it.
    GameRun headless = game.Run({"--headless"});
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
}

TEST(WindowModuleTest, AModuleThatDoesNotLoadEndsInOneLineAndExit1) {
    struct Case {
        const char* what;
        fs::path from;  // empty: a text file
        const char* says;
    };
    for (const Case& bad : {Case{"not a shared object", {}, "does not load: "},
                            Case{"a shared object without the entry", "/lib/x86_64-linux-gnu/libm.so.6",
                                 "has no entry EngineWindowModule"}}) {
        // A new folder for each case, since copy_file throws when the module file is already
        // there.
        LoneGame game;
        const fs::path module = game.program.parent_path() / SPELLPATH_WINDOW_MODULE;
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the game starts.
        if (bad.from.empty()) std::ofstream(module) << "not a module\n";
        else if (fs::exists(bad.from)) fs::copy_file(bad.from, module);
        else continue;
        GameRun run = game.Run({});
        EXPECT_EQ(run.exitCode, 1) << bad.what;
        EXPECT_TRUE(OneLine(run.err)) << bad.what << ": " << run.err;
        EXPECT_NE(run.err.find(bad.says), std::string::npos) << bad.what << ": " << run.err;
        EXPECT_NE(run.err.find(module.string()), std::string::npos) << bad.what << ": " << run.err;
    }
}

}  // namespace
