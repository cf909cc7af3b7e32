/*
 * Fits the game screen into a window and converts window points to game pixels.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox::Letterbox(const glm::ivec2& window, float aspect) : _window(glm::max(window, glm::ivec2(1))) {
    int width = _window.x, height = int(std::lround(_window.x / aspect));
    // Full width is tried first: 1600x1000 at 16:9 gives height 900 and bars of 50. At aspect 1,
    // 1000x500 would need height 1000, so it becomes 500x500 with bars of 250.
    if (height > _window.y) {
        height = _window.y;
        width = int(std::lround(_window.y * aspect));
    }
    width = std::clamp(width, 1, _window.x);
    height = std::clamp(height, 1, _window.y);
    _viewport = {(_window.x - width) / 2, (_window.y - height) / 2, width, height};
}

glm::vec2 Letterbox::ToGame(const glm::vec2& p) const {
    float fromBottom = float(_window.y) - p.y;
    return {p.x - float(_viewport.x), fromBottom - float(_viewport.y)};
}

bool Letterbox::Contains(const glm::vec2& p) const {
    glm::vec2 game = ToGame(p);
    return game.x >= 0 && game.y >= 0 && game.x < float(_viewport.z) && game.y < float(_viewport.w);
}

}  // namespace Engine
