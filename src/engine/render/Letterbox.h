#pragma once
#include <glm/glm.hpp>

namespace Engine {

// The largest area of a window that keeps the game screen's aspect, centred,
// with bars on the other sides. Window points are pixels from the top left
// (y down, as windows report them); game points are pixels of the game
// screen from the bottom left (y up).
class Letterbox {
public:
    Letterbox(const glm::ivec2& window, float aspect);

    // x, y from the window's bottom left (as glViewport takes it), width, height.
    const glm::ivec4& viewport() const { return _viewport; }
    glm::ivec2 size() const { return {_viewport.z, _viewport.w}; }
    glm::vec2 ToGame(const glm::vec2& windowPoint) const;
    bool Contains(const glm::vec2& windowPoint) const;

private:
    glm::ivec2 _window;
    glm::ivec4 _viewport;
};

}  // namespace Engine
