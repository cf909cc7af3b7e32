#pragma once
#include <glm/glm.hpp>

namespace Engine {

// Where content sits in its rectangle: text in a label, children in a layout group.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The anchor as fractions of the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {(index % 3) * 0.5f, 1.0f - (index / 3) * 0.5f};
}

}  // namespace Engine
