/*
 * Runs the game without a window for the benches: it sets up a world over the content folder,
 * loads scenes and advances them frame by frame, with or without the bot. CPU time is measured
 * separately for the world's frame and the bot's decisions. The link registry and InitService's
 * state are shared by the process and reset at both ends of a session, so sessions must follow one
 * another, not overlap.
 */
#include "GameSession.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "game/flow/LevelOutcomes.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"

namespace {
// A function, not a global: benchmarks read the level list while registering, before this file's globals exist.
std::filesystem::path ContentFolder() { return SPELLPATH_SOURCE_DIR "/content"; }
}

// The process id in the file name keeps benches that run side by side from sharing preferences.
GameSession::GameSession(uint32_t seed)
    : _prefs(std::filesystem::temp_directory_path() /
             ("spellpath-bench-" + std::to_string(::getpid()) + "-prefs.json")) {
    std::filesystem::remove(_prefs);
    Client::RegisterTypes();
    // The process-wide registry and saved state start afresh, as in a new process.
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
    _world = std::make_unique<Engine::World>(Engine::Project{}, seed);
    _world->System<Engine::Input>().screenSize({540, 960});
    _world->System<Engine::Content>().Open(ContentFolder());
    Engine::Preferences::Open(*_world, _prefs);
    Client::SetUpWorld(*_world);
}

GameSession::~GameSession() {
    // The world goes first, so anything its teardown registers or saves is still cleared by the
    // lines below.
    _world.reset();
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
    std::filesystem::remove(_prefs);
}

void GameSession::Load(const std::string& scene) { _world->LoadSceneNow(scene); }

// The key press needs a loaded scene to act in; the second load then starts that scene afresh with
// the elements open.
void GameSession::LoadWithAllElements(const std::string& scene) {
    Load(scene);
    OpenAllElements();
    Load(scene);
}

// Takes two frames of game time: F4 goes down in one and up in the next, each after its own
// BeginFrame.
void GameSession::OpenAllElements() {
    Engine::Input& input = _world->System<Engine::Input>();
    input.BeginFrame();
    input.KeyDown("F4");
    _world->Frame(1.0f / 60);
    input.BeginFrame();
    input.KeyUp("F4");
    _world->Frame(1.0f / 60);
}

// Returns the CPU seconds of the world's frame alone; the bot's share is added to _botSeconds. The
// bot acts after BeginFrame, so its input belongs to this frame.
double GameSession::Frame(bool bot, float dt) {
    _world->System<Engine::Input>().BeginFrame();
    if (bot) {
        const double decided = ThreadSeconds();
        _bot.Act(*_world);
        _botSeconds += ThreadSeconds() - decided;
    }
    const double start = ThreadSeconds();
    _world->Frame(dt);
    return ThreadSeconds() - start;
}

// CPU time of the calling thread, so waiting and work on other threads do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int GameSession::levelsWon() const {
    const Client::LevelOutcomes* outcomes = _world->FindSystem<Client::LevelOutcomes>();
    // Without a LevelOutcomes system the count is 0.
    return outcomes ? outcomes->won() : 0;
}

int GameSession::levelsPlayed() const {
    const Client::LevelOutcomes* outcomes = _world->FindSystem<Client::LevelOutcomes>();
    return outcomes ? outcomes->won() + outcomes->failed() : 0;
}

// Returns the list of the first component that has one, or an empty list if none does. A missing
// or malformed file makes parse throw.
std::vector<std::string> GameSession::LevelLoop() {
    std::ifstream file(ContentFolder() / "templates/progression/level-loop.json");
    const nlohmann::json loop = nlohmann::json::parse(file);
    for (const auto& component : loop["object"]["components"])
        if (component.contains("_levelsName")) return component["_levelsName"].get<std::vector<std::string>>();
    return {};
}

long ResidentKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    // The colon in the key makes the whole field name match. stol skips the blanks and stops at
    // the unit, so "VmHWM:  20480 kB" gives 20480; with no matching line the result is -1.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}
