#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/debug/AutoPlayer.h"

namespace Engine {
class World;
}

// The game as `spellpath --headless` runs it, in process, for benchmarks:
// the shipped content, a fresh preference store in the temporary folder, and
// optionally the autoplayer feeding each frame's input.
class GameSession {
public:
    explicit GameSession(uint32_t seed = 3);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World& world() { return *_world; }
    void Load(const std::string& scene);
    // Two frames with the developer key F4 pressed and let go: every element
    // opens, as a player far into the game has them; the next level loaded
    // arms the player with them.
    void OpenAllElements();
    // Loads `scene` with every element open: opened in a first copy of it.
    void LoadWithAllElements(const std::string& scene);
    // One headless frame: the frame's input (the bot's, when `bot`), then the
    // world's frame. Returns the processor seconds the world's frame took
    // (this thread's: a shared machine's other work does not count).
    double Frame(bool bot, float dt = 1.0f / 60);
    // Processor seconds the bot's decisions took over every frame so far.
    double botSeconds() const { return _botSeconds; }
    // Levels won, and won or lost, so far in this process.
    int levelsWon() const;
    int levelsPlayed() const;

    // The level names of the shipped loop list, in order.
    static std::vector<std::string> LevelLoop();

private:
    std::filesystem::path _prefs;
    std::unique_ptr<Engine::World> _world;
    Client::Debug::AutoPlayer _bot;
    double _botSeconds = 0;
};

// This thread's processor time in seconds.
double ThreadSeconds();

// Resident memory of this process from /proc/self/status, in KiB: now
// ("VmRSS") and at its peak ("VmHWM").
long ResidentKiB(const char* field = "VmRSS");
