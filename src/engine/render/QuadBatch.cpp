/*
 * Collects triangles in one vertex list and notes in runs which stretches of it share a texture
 * and blend mode. The adding methods append their vertices first and then call Extend, which finds
 * a new run's start by counting back from the end of the list. Calling it before the insert would
 * give a wrong start.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/Image.h"

namespace Engine {

void QuadBatch::Add(const Image* texture, const std::array<glm::vec3, 4>& c, const glm::vec4& uv,
                    const glm::vec4& color, BlendMode blend) {
    QuadVertex bl{c[0], {uv.x, uv.y}, color}, tl{c[1], {uv.x, uv.w}, color};
    QuadVertex tr{c[2], {uv.z, uv.w}, color}, br{c[3], {uv.z, uv.y}, color};
    // Two triangles share the diagonal from bottom left to top right, so a quad takes six
    // vertices.
    _vertices.insert(_vertices.end(), {bl, tl, tr, bl, tr, br});
    Extend(texture, 6, blend);
}

void QuadBatch::AddRect(const Image* texture, const glm::vec2& min, const glm::vec2& max, const glm::vec4& uvRect,
                        const glm::vec4& color) {
    Add(texture, {glm::vec3(min, 0), glm::vec3(min.x, max.y, 0), glm::vec3(max, 0), glm::vec3(max.x, min.y, 0)}, uvRect,
        color);
}

void QuadBatch::AddTriangles(const Image* texture, const std::vector<QuadVertex>& vertices) {
    // Drops an incomplete last triangle: 8 vertices become 6, which keeps later triangles aligned.
    size_t count = vertices.size() / 3 * 3;
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + count);
    Extend(texture, count, BlendMode::Alpha);
}

void QuadBatch::Extend(const Image* texture, size_t count, BlendMode blend) {
    if (!texture) texture = Image::White();
    // Only the last run may grow; joining an earlier one would break the painter's order.
    if (!_runs.empty() && _runs.back().texture == texture && _runs.back().blend == blend) _runs.back().count += count;
    else _runs.push_back({texture, _vertices.size() - count, count, blend});
}

void QuadBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

}  // namespace Engine
