/*
 * Turns platform events into held state, one-frame down and up flags, and ordered event lists.
 * BeginFrame clears the flags and lists but keeps what is held, so it must run before the frame's
 * events arrive.
 */
#include "engine/input/Input.h"

namespace Engine {

void Input::BeginFrame() {
    for (auto& [name, state] : _keys) state.down = state.up = false;
    _pointerDown = _pointerUp = false;
    _events.clear();
    _keyEvents.clear();
}

void Input::KeyDown(const std::string& key) {
    _keyEvents.push_back({key, true});
    KeyState& state = _keys[key];
    // A repeated key-down while held is still recorded but does not raise the flag again. Press
    // and release within one frame leave both down and up set, with held false.
    if (!state.held) state.down = true;
    state.held = true;
}

void Input::KeyUp(const std::string& key) {
    _keyEvents.push_back({key, false});
    KeyState& state = _keys[key];
    if (state.held) state.up = true;
    state.held = false;
}

bool Input::GetKey(const std::string& key) const {
    // Uses find because a const lookup cannot insert; a key never seen reads as not held.
    auto found = _keys.find(key);
    return found != _keys.end() && found->second.held;
}

bool Input::GetKeyDown(const std::string& key) const {
    auto found = _keys.find(key);
    return found != _keys.end() && found->second.down;
}

bool Input::GetKeyUp(const std::string& key) const {
    auto found = _keys.find(key);
    return found != _keys.end() && found->second.up;
}

void Input::PointerDown(const glm::vec2& position) {
    _pointerPosition = position;
    if (!_pointerHeld) _pointerDown = true;
    _pointerHeld = true;
    _events.push_back({PointerEvent::Down, position});
}

void Input::PointerMove(const glm::vec2& position) {
    _pointerPosition = position;
    _events.push_back({PointerEvent::Move, position});
}

void Input::PointerUp(const glm::vec2& position) {
    _pointerPosition = position;
    // A release without a press is recorded as an event but does not set the flag.
    if (_pointerHeld) _pointerUp = true;
    _pointerHeld = false;
    _events.push_back({PointerEvent::Up, position});
}

}  // namespace Engine
