#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class World;
}

namespace Client {
class Fail;
class Lobby;
class Run;
class Win;
}  // namespace Client

namespace Client::Characters::Hostages {
class Hostage;
}

namespace Client::Enemies {
class BoxProjectile;
}

namespace Client::Debug {

// What the autoplayer watches, found without searching every object each
// frame: the level's flow states and its hostages are looked up once per
// scene load (the hostages from their stages' lists, which they join as
// the scene wakes), and thrown crates are roots of the scene.
class AutoPlayerScene {
public:
    enum class Screen { None, Lobby, Run, Win, Fail };

    // Looks the scene over again when another one has loaded since the last call.
    void Refresh(Engine::World& world);
    // The flow state whose object is active; the lobby, win and fail come before the run.
    Screen screen() const;
    // Hostages of the scene that cheer.
    int savedHostages() const;

    static std::vector<Enemies::BoxProjectile*> CratesInFlight(const Engine::World& world);

private:
    int _sceneLoads = -1;
    Engine::Ref<Lobby> _lobby;
    Engine::Ref<Run> _run;
    Engine::Ref<Win> _win;
    Engine::Ref<Fail> _fail;
    std::vector<Engine::Ref<Characters::Hostages::Hostage>> _hostages;
};

}  // namespace Client::Debug
