#pragma once
#include <map>
#include <string>

#include "engine/core/World.h"

namespace Client::Enemies {

// How many enemies entered each death state during the run (all scenes),
// for the headless report.
class EnemyKills final : public Engine::WorldSystem {
public:
    explicit EnemyKills(Engine::World& world) : WorldSystem(world) {}

    void Count(const std::string& deathState) { ++_kills[deathState]; }
    const std::map<std::string, int>& kills() const { return _kills; }

private:
    std::map<std::string, int> _kills;
};

}  // namespace Client::Enemies
