/*
 * Finds states by name with a linear scan and, once the fields are read, rejects content with
 * ambiguous names or an unknown default.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/ContentError.h"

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

void AnimatorController::FieldsRead(const std::string& file, const std::string& pointer) {
    // FindState returns the first match, so a repeated name yields an earlier element's address:
    // in Idle, Run, Idle, index 2 finds index 0 and throws.
    for (size_t i = 0; i < _states.size(); ++i)
        if (FindState(_states[i].name) != &_states[i])
            throw ContentError(file, pointer + "/_states/" + std::to_string(i) + "/name",
                               "a second state named \"" + _states[i].name + "\"");
    if (!_defaultState.empty() && !FindState(_defaultState))
        throw ContentError(file, pointer + "/_defaultState", "no state named \"" + _defaultState + "\"");
}

}  // namespace Engine
