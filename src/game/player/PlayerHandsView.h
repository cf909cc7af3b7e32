#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Animator;
}

namespace Client::Players {

// The hands of one weapon: the shot and refusal animations, and how long
// after the start of the shot animation the shot is released.
class PlayerHandsView : public Engine::Component {
public:
    static constexpr const char* FailState = "fail";

    // Plays the shot state at once (no cross-fade), from its start.
    void PlayShot();
    // Plays the "fail" state.
    void PlayFail();
    float shotDelay() const { return _shotDelay; }

    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Animator> _animator;
    std::string _shotName;
    float _shotDelay = 0;
};

}  // namespace Client::Players
