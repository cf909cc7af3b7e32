#pragma once
#include "engine/core/Component.h"

namespace Client {
class PlayerModel;
}

namespace Client::Debug {

// Cheat key: F4 grants 32 experience points, once per press (elements open
// as their thresholds are reached; points past the last one are dropped).
class DebugBehaviour : public Engine::Component {
public:
    static constexpr const char* Key = "F4";
    static constexpr int Experience = 32;

    void Awake() override;
    void Update() override;

private:
    Client::PlayerModel* _playerModel = nullptr;  // lives for the whole process
};

}  // namespace Client::Debug
