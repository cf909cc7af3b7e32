#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace Engine {

// How a filled image widget shows its fill amount.
enum class FillMethod {
    Horizontal,  // a bar growing from the left edge (origin 0) or the right edge (origin 1)
    Radial360,   // a sweep around the centre from the bottom (origin 0), right (1), top (2) or left (3)
};

struct FillVertex {
    glm::vec2 position;  // in the rectangle's space
    glm::vec2 uv;        // 0..1 over the rectangle
};

// The part of a rectangle that a fill amount covers, as triangles (three
// vertices each, counter-clockwise). Amounts are clamped to 0..1. A radial
// sweep turns by amount × 360 degrees measured as if the rectangle were a
// square, so that a quarter covers one corner quadrant of any rectangle.
class FillGeometry {
public:
    static std::vector<FillVertex> Build(const Rect& rect, FillMethod method, int origin, bool clockwise,
                                         float amount);

private:
    static void Horizontal(const Rect& rect, int origin, float amount, std::vector<FillVertex>& out);
    static void Radial(const Rect& rect, int origin, bool clockwise, float amount, std::vector<FillVertex>& out);
};

}  // namespace Engine
