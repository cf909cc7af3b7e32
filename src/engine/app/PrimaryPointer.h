#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

class Input;

// The game's one pointer, made from a mouse and any number of fingers. The
// mouse acts as a finger; of several fingers only the first one down is the
// pointer, tracked by its id until it lifts; while a finger is down the
// mouse waits, and the other way round. Positions are game-screen pixels.
class PrimaryPointer {
public:
    explicit PrimaryPointer(Input& input) : _input(input) {}

    void MouseDown(const glm::vec2& position);
    void MouseMove(const glm::vec2& position);
    void MouseUp(const glm::vec2& position);
    void FingerDown(int64_t finger, const glm::vec2& position);
    void FingerMove(int64_t finger, const glm::vec2& position);
    // A lifted or cancelled finger.
    void FingerUp(int64_t finger, const glm::vec2& position);

private:
    Input& _input;
    bool _mouseHeld = false;
    bool _fingerHeld = false;
    int64_t _finger = 0;
};

}  // namespace Engine
