#pragma once
#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
