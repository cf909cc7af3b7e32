#include "game/player/PointerInput.h"

namespace Client::Players {

void PointerInput::OnEnable() { _isPressed = false; }

void PointerInput::OnPointerDown(const Engine::PointerEventData&) { _isPressed = true; }

void PointerInput::OnPointerUp(const Engine::PointerEventData&) { _isPressed = false; }

}  // namespace Client::Players
