/*
 * Cuts a rectangle into a 3 by 3 grid, using four cut positions along each axis and the matching
 * uv values, and emits two triangles for each cell that has an area. A rectangle without width or
 * height gives no vertices.
 */
#include "engine/ui/SlicedGeometry.h"

#include <algorithm>

namespace Engine {

std::vector<FillVertex> SlicedGeometry::Build(const Rect& rect, glm::vec4 border, const glm::vec4& uvBorder) {
    std::vector<FillVertex> out;
    if (rect.width <= 0 || rect.height <= 0) return out;
    border = glm::max(border, glm::vec4(0));
    const float across = border.x + border.z, up = border.y + border.w;
    // Opposite borders shrink by one factor: 30 and 10 on a width of 20 become 15 and 5, which
    // leaves no middle column.
    if (across > rect.width) border.x *= rect.width / across, border.z *= rect.width / across;
    if (up > rect.height) border.y *= rect.height / up, border.w *= rect.height / up;
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    const float us[4] = {0, uvBorder.x, 1 - uvBorder.z, 1};
    const float vs[4] = {0, uvBorder.y, 1 - uvBorder.w, 1};
    // Nine cells of six vertices make 54 at most.
    out.reserve(54);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column] >= xs[column + 1] || ys[row] >= ys[row + 1]) continue;
            auto at = [&](int i, int j) { return FillVertex{{xs[i], ys[j]}, {us[i], vs[j]}}; };
            const FillVertex a = at(column, row), b = at(column + 1, row), c = at(column + 1, row + 1),
                             d = at(column, row + 1);
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    return out;
}

}  // namespace Engine
