#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Appends a triangle of unit-square points (-1..1), mapped into the rectangle.
void Triangle(const Rect& rect, glm::vec2 a, glm::vec2 b, glm::vec2 c, std::vector<FillVertex>& out) {
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (turn < 0) std::swap(b, c);
    for (glm::vec2 p : {a, b, c}) {
        const glm::vec2 uv = (p + 1.0f) * 0.5f;
        out.push_back({rect.min() + uv * rect.size(), uv});
    }
}

// Where the ray from the centre at `angle` leaves the unit square.
glm::vec2 Edge(float angle) {
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}
}  // namespace

std::vector<FillVertex> FillGeometry::Build(const Rect& rect, FillMethod method, int origin, bool clockwise,
                                            float amount) {
    std::vector<FillVertex> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return out;
    if (method == FillMethod::Horizontal) Horizontal(rect, origin, amount, out);
    else Radial(rect, origin, clockwise, amount, out);
    return out;
}

void FillGeometry::Horizontal(const Rect& rect, int origin, float amount, std::vector<FillVertex>& out) {
    const float edge = -1 + 2 * amount;
    const float left = origin == 1 ? -edge : -1;
    const float right = origin == 1 ? 1 : edge;
    Triangle(rect, {left, -1}, {right, -1}, {right, 1}, out);
    Triangle(rect, {left, -1}, {right, 1}, {left, 1}, out);
}

void FillGeometry::Radial(const Rect& rect, int origin, bool clockwise, float amount, std::vector<FillVertex>& out) {
    // Origins bottom, right, top, left as angles; the square's corners lie at
    // odd multiples of 45 degrees, and the outline bends only there.
    const float start = (std::clamp(origin, 0, 3) - 1) * kPi / 2;
    const float sweep = amount * 2 * kPi;
    const float sign = clockwise ? -1.0f : 1.0f;
    std::vector<glm::vec2> outline{Edge(start)};
    // Origins are edge midpoints: the first corner is an eighth turn away.
    for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) outline.push_back(Edge(start + sign * corner));
    outline.push_back(Edge(start + sign * sweep));
    for (size_t i = 0; i + 1 < outline.size(); ++i) Triangle(rect, {0, 0}, outline[i], outline[i + 1], out);
}

}  // namespace Engine
