#pragma once
#include "engine/core/World.h"

namespace Client {

// How many levels were won and lost during the process (all scenes), for
// the headless report.
class LevelOutcomes final : public Engine::WorldSystem {
public:
    explicit LevelOutcomes(Engine::World& world) : WorldSystem(world) {}

    void Won() { ++_won; }
    void Failed() { ++_failed; }
    int won() const { return _won; }
    int failed() const { return _failed; }

private:
    int _won = 0;
    int _failed = 0;
};

}  // namespace Client
