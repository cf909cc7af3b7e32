#include "engine/animation/AnimatorController.h"

namespace Engine {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : _states)
        if (state.name == name) return &state;
    return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
    if (!_defaultState.empty()) return FindState(_defaultState);
    return _states.empty() ? nullptr : &_states.front();
}

}  // namespace Engine
