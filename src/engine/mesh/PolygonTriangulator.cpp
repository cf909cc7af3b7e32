#include "engine/mesh/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

double Cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c, const glm::dvec2& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Whether the direction from p towards q leaves p into the polygon's inside,
// between its edges to prev and to next (a counter-clockwise polygon).
bool InWedge(const glm::dvec2& prev, const glm::dvec2& p, const glm::dvec2& next, const glm::dvec2& q) {
    if (Cross(prev, p, next) >= 0) return Cross(prev, p, q) > 0 && Cross(p, next, q) > 0;
    return Cross(prev, p, q) > 0 || Cross(p, next, q) > 0;
}

// The polygon vertex the hole's rightmost vertex m can see: along the ray
// towards +x to the nearest edge, then the edge's right end unless another
// vertex inside the triangle so spanned is closer to the ray's direction.
size_t VisibleVertex(std::span<const glm::dvec2> points, const std::vector<int>& polygon, const glm::dvec2& m) {
    const size_t n = polygon.size();
    double nearest = std::numeric_limits<double>::infinity();
    size_t edge = n;
    for (size_t i = 0; i < n; ++i) {
        const glm::dvec2& a = points[polygon[i]];
        const glm::dvec2& b = points[polygon[(i + 1) % n]];
        if ((a.y > m.y) == (b.y > m.y)) continue;
        double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= m.x && x < nearest) {
            nearest = x;
            edge = i;
        }
    }
    size_t best = 0;
    if (edge == n) {  // nothing to the right (a loop that is not simple): take the nearest vertex
        double closest = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            double d = glm::length(points[polygon[i]] - m);
            if (d < closest) closest = d, best = i;
        }
        return best;
    }
    const glm::dvec2 hit(nearest, m.y);
    best = points[polygon[edge]].x > points[polygon[(edge + 1) % n]].x ? edge : (edge + 1) % n;
    const glm::dvec2 candidate = points[polygon[best]];
    if (candidate != hit) {
        // Orient the triangle (m, hit, candidate) counter-clockwise for the inside test.
        bool ccw = Cross(m, hit, candidate) > 0;
        double bestAngle = std::numeric_limits<double>::infinity(), bestDistance = bestAngle;
        for (size_t i = 0; i < n; ++i) {
            const glm::dvec2& q = points[polygon[i]];
            if (q == m || q.x < m.x) continue;
            bool inside = ccw ? InTriangle(m, hit, candidate, q) : InTriangle(m, candidate, hit, q);
            if (!inside) continue;
            double angle = std::abs(std::atan2(q.y - m.y, q.x - m.x)), distance = glm::length(q - m);
            if (angle < bestAngle || (angle == bestAngle && distance < bestDistance)) {
                bestAngle = angle;
                bestDistance = distance;
                best = i;
            }
        }
    }
    // Earlier bridges repeat vertices: take the copy whose inside faces m.
    const glm::dvec2 chosen = points[polygon[best]];
    for (size_t i = 0; i < n; ++i) {
        if (points[polygon[i]] != chosen) continue;
        if (InWedge(points[polygon[(i + n - 1) % n]], chosen, points[polygon[(i + 1) % n]], m)) return i;
    }
    return best;
}

// Joins a hole into the polygon by a cut there and back from the hole's
// rightmost vertex to a vertex of the polygon it can see.
void Bridge(std::span<const glm::dvec2> points, std::vector<int>& polygon, const std::vector<int>& hole) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
        const glm::dvec2 &p = points[hole[i]], &best = points[hole[m]];
        if (p.x > best.x || (p.x == best.x && p.y < best.y)) m = i;
    }
    size_t at = VisibleVertex(points, polygon, points[hole[m]]);
    std::vector<int> joined;
    joined.reserve(polygon.size() + hole.size() + 2);
    joined.insert(joined.end(), polygon.begin(), polygon.begin() + at + 1);
    for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
    joined.insert(joined.end(), polygon.begin() + at, polygon.end());
    polygon = std::move(joined);
}

void ClipEars(std::span<const glm::dvec2> points, const std::vector<int>& polygon, std::vector<int>& triangles) {
    const size_t n = polygon.size();
    if (n < 3) return;
    glm::dvec2 low = points[polygon[0]], high = low;
    for (int index : polygon) {
        low = glm::min(low, points[index]);
        high = glm::max(high, points[index]);
    }
    const double extent = std::max(high.x - low.x, high.y - low.y);
    const double flat = extent * extent * 1e-12;  // below this twice-area a corner counts as straight
    std::vector<size_t> prev(n), next(n);
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto at = [&](size_t i) -> const glm::dvec2& { return points[polygon[i]]; };
    auto isEar = [&](size_t v) {
        const glm::dvec2 &a = at(prev[v]), &b = at(v), &c = at(next[v]);
        if (Cross(a, b, c) <= flat) return false;
        for (size_t w = next[next[v]]; w != prev[v]; w = next[w]) {
            const glm::dvec2& q = at(w);
            if (q == a || q == b || q == c) continue;
            if (InTriangle(a, b, c, q)) return false;
        }
        return true;
    };
    auto clip = [&](size_t v) {
        triangles.insert(triangles.end(), {polygon[prev[v]], polygon[v], polygon[next[v]]});
        next[prev[v]] = next[v];
        prev[next[v]] = prev[v];
    };
    size_t current = 0;
    for (size_t remaining = n; remaining > 3; --remaining) {
        size_t v = current;
        bool found = false;
        for (size_t k = 0; k < remaining; ++k, v = next[v]) {
            if (isEar(v)) {
                found = true;
                break;
            }
        }
        if (!found) {  // only straight or inverted corners left (rounding): clip the most convex
            v = current;
            double bestCross = -std::numeric_limits<double>::infinity();
            size_t w = current;
            for (size_t k = 0; k < remaining; ++k, w = next[w]) {
                double cross = Cross(at(prev[w]), at(w), at(next[w]));
                if (cross > bestCross) bestCross = cross, v = w;
            }
        }
        current = next[v];
        clip(v);
    }
    triangles.insert(triangles.end(), {polygon[prev[current]], polygon[current], polygon[next[current]]});
}

}  // namespace

double PolygonTriangulator::DoubleArea(std::span<const glm::dvec2> points, const std::vector<int>& loop) {
    double sum = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const glm::dvec2 &a = points[loop[i]], &b = points[loop[(i + 1) % n]];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool PolygonTriangulator::Contains(std::span<const glm::dvec2> points, const std::vector<int>& loop,
                                   const glm::dvec2& p) {
    bool inside = false;
    for (size_t i = 0, n = loop.size(), j = n - 1; i < n; j = i++) {
        const glm::dvec2 &a = points[loop[i]], &b = points[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

void PolygonTriangulator::Triangulate(std::span<const glm::dvec2> points, const std::vector<int>& outer,
                                      const std::vector<std::vector<int>>& holes, std::vector<int>& triangles) {
    std::vector<const std::vector<int>*> ordered;
    for (const auto& hole : holes)
        if (hole.size() >= 3) ordered.push_back(&hole);
    auto rightmost = [&](const std::vector<int>* loop) {
        double x = -std::numeric_limits<double>::infinity();
        for (int index : *loop) x = std::max(x, points[index].x);
        return x;
    };
    // Rightmost holes first, so that each bridge runs to the right of every hole still to come.
    std::sort(ordered.begin(), ordered.end(), [&](auto a, auto b) { return rightmost(a) > rightmost(b); });
    std::vector<int> polygon = outer;
    for (const auto* hole : ordered) Bridge(points, polygon, *hole);
    ClipEars(points, polygon, triangles);
}

}  // namespace Engine
