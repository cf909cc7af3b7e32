/*
 * Reduces pointer events to a pressed flag and a last position that other components poll.
 */
#include "game/player/PointerInput.h"

namespace Client::Players {

// The position keeps its old value until the next event.
void PointerInput::OnEnable() { _isPressed = false; }

void PointerInput::OnPointerDown(const Engine::PointerEventData& data) {
    _isPressed = true;
    _position = data.position;
}

void PointerInput::OnDrag(const Engine::PointerEventData& data) { _position = data.position; }

void PointerInput::OnPointerUp(const Engine::PointerEventData& data) {
    _isPressed = false;
    _position = data.position;
}

}  // namespace Client::Players
