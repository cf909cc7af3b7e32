#include "engine/physics/ConvexHullCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace Engine {

namespace {
// Thin skin around the hull: Bullet's default (0.04) would float small pieces visibly above the ground.
constexpr float kMargin = 0.01f;
constexpr size_t kDirections = 32;

// Directions spread evenly over the sphere (a golden-angle spiral).
const std::array<glm::vec3, kDirections>& Directions() {
    static const auto directions = [] {
        std::array<glm::vec3, kDirections> out;
        const float turn = 3.14159265f * (3 - std::sqrt(5.0f));
        for (size_t i = 0; i < kDirections; ++i) {
            float y = 1 - 2 * (float(i) + 0.5f) / kDirections, r = std::sqrt(1 - y * y);
            out[i] = {r * std::cos(turn * float(i)), y, r * std::sin(turn * float(i))};
        }
        return out;
    }();
    return directions;
}

// The points farthest out along each direction: corners of a hull inside the
// full one and close to it, at a fraction of the cost of computing that one.
std::vector<glm::vec3> Extremes(const std::vector<glm::vec3>& points) {
    if (points.size() <= kDirections) return points;
    std::array<float, kDirections> best;
    std::array<size_t, kDirections> at{};
    best.fill(-std::numeric_limits<float>::infinity());
    const auto& directions = Directions();
    for (size_t p = 0; p < points.size(); ++p)
        for (size_t d = 0; d < kDirections; ++d) {
            float reach = glm::dot(points[p], directions[d]);
            if (reach > best[d]) best[d] = reach, at[d] = p;
        }
    std::sort(at.begin(), at.end());
    std::vector<glm::vec3> corners;
    for (size_t i = 0; i < kDirections; ++i)
        if (i == 0 || at[i] != at[i - 1]) corners.push_back(points[at[i]]);
    return corners;
}
}  // namespace

void ConvexHullCollider::points(std::vector<glm::vec3> value) {
    _points = std::move(value);
    ShapeChanged();
}

void ConvexHullCollider::BuildShape(ColliderProxy& proxy, const glm::vec3& scale) const {
    if (_points.size() < 4) {  // nothing that could span a volume
        proxy.shape = std::make_unique<btEmptyShape>();
        return;
    }
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar));
    // Every contact query walks all the hull's points: keep a few dozen.
    const std::vector<glm::vec3> corners = Extremes(_points);
    auto hull = std::make_unique<btConvexHullShape>(&corners[0].x, static_cast<int>(corners.size()), sizeof(glm::vec3));
    hull->setLocalScaling(BulletMath::ToBullet(scale));
    hull->setMargin(kMargin);
    proxy.shape = std::move(hull);
}

void ConvexHullCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("_points", _points);
}

}  // namespace Engine
