/*
 * Merges mouse and finger events into one stream of down, move and up calls on Input. A press
 * claims the pointer for its device, and presses from the other device or from further fingers are
 * dropped until the matching release.
 */
#include "engine/app/PrimaryPointer.h"

#include "engine/input/Input.h"

namespace Engine {

void PrimaryPointer::MouseDown(const glm::vec2& position) {
    if (_fingerHeld || _mouseHeld) return;
    _mouseHeld = true;
    _input.PointerDown(position);
}

void PrimaryPointer::MouseMove(const glm::vec2& position) {
    // Needs no held button, so Input also follows a hovering mouse.
    if (!_fingerHeld) _input.PointerMove(position);
}

void PrimaryPointer::MouseUp(const glm::vec2& position) {
    if (!_mouseHeld) return;
    _mouseHeld = false;
    _input.PointerUp(position);
}

void PrimaryPointer::FingerDown(int64_t finger, const glm::vec2& position) {
    if (_fingerHeld || _mouseHeld) return;
    _fingerHeld = true;
    _finger = finger;
    _input.PointerDown(position);
}

void PrimaryPointer::FingerMove(int64_t finger, const glm::vec2& position) {
    if (_fingerHeld && finger == _finger) _input.PointerMove(position);
}

void PrimaryPointer::FingerUp(int64_t finger, const glm::vec2& position) {
    // With finger 7 held, the lift of finger 9 ends here and 7 stays the pointer.
    if (!_fingerHeld || finger != _finger) return;
    _fingerHeld = false;
    _input.PointerUp(position);
}

}  // namespace Engine
