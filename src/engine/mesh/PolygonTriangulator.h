#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

// Ear clipping of simple polygons with holes in the plane. The outer loop
// runs counter-clockwise, holes clockwise; loops are indices into `points`.
// Every loop vertex is used (collinear ones too), so the triangles share
// each loop edge exactly once: a cap made this way closes the surface it
// was cut from. Triangles come out counter-clockwise.
class PolygonTriangulator {
public:
    static void Triangulate(std::span<const glm::dvec2> points, const std::vector<int>& outer,
                            const std::vector<std::vector<int>>& holes, std::vector<int>& triangles);
    // Twice the signed area of a loop: positive when counter-clockwise.
    static double DoubleArea(std::span<const glm::dvec2> points, const std::vector<int>& loop);
    // Whether `p` lies inside the loop (even-odd rule).
    static bool Contains(std::span<const glm::dvec2> points, const std::vector<int>& loop, const glm::dvec2& p);
};

}  // namespace Engine
