/*
 * Turns the authored fields into a list of matrices, one per copy of the shape. placements() runs
 * Place on first use and keeps the result until Fields is visited again. Place first chooses the
 * spots, in a row or at random, and then gives each a yaw and scale, all from one generator
 * started with `_seed`, so the order of the draws is part of the layout.
 */
#include "engine/render/SceneryScatter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/mesh/SceneryMesh.h"

namespace Engine {

namespace {
// The rectangle is x min, z min, x max, z max, and `p.y` holds a z. A positive margin widens it on
// all sides; points exactly on the edge count as outside.
bool Inside(const glm::vec4& rect, const glm::vec2& p, float margin) {
    return p.x > rect.x - margin && p.x < rect.z + margin && p.y > rect.y - margin && p.y < rect.w + margin;
}
}  // namespace

Mesh* SceneryScatter::mesh() const { return SceneryMesh::Shared(_shape); }

const std::vector<glm::mat4>& SceneryScatter::placements() const {
    if (!_placed) {
        _placements = Place();
        _placed = true;
    }
    return _placements;
}

std::vector<glm::mat4> SceneryScatter::Place() const {
    Random random{uint32_t(_seed)};
    // A rectangle without width or depth, such as the all-zero default, leaves nothing free.
    const bool keepOut = _keepOut.z > _keepOut.x && _keepOut.w > _keepOut.y;
    std::vector<glm::vec2> spots;
    if (_row) {
        for (int i = 0; i < _count; ++i) {
            // Five copies give t = 0, 0.25, 0.5, 0.75 and 1, both ends included. A single copy
            // stands in the middle, which also avoids dividing by zero.
            float t = _count > 1 ? float(i) / float(_count - 1) : 0.5f;
            glm::vec2 p = glm::mix(glm::vec2(_area.x, _area.y), glm::vec2(_area.z, _area.w), t);
            if (!keepOut || !Inside(_keepOut, p, 0)) spots.push_back(p);
        }
    } else {
        // The limit on attempts ends the loop when the area is too full: 10 copies get at most 300
        // tries, and fewer may be placed.
        for (int attempt = 0; attempt < _count * 30 && int(spots.size()) < _count; ++attempt) {
            glm::vec2 p(random.Range(_area.x, _area.z), random.Range(_area.y, _area.w));
            if (keepOut && Inside(_keepOut, p, _spacing * 0.5f)) continue;
            bool crowded = false;
            for (const glm::vec2& other : spots) crowded = crowded || glm::distance(p, other) < _spacing;
            if (!crowded) spots.push_back(p);
        }
    }
    std::vector<glm::mat4> placements;
    for (const glm::vec2& p : spots) {
        float yaw = _row ? _yaw.x : random.Range(_yaw.x, _yaw.y);
        float scale = random.Range(_scale.x, _scale.y);
        glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(p.x, 0, p.y));
        m = glm::rotate(m, glm::radians(yaw), glm::vec3(0, 1, 0));
        placements.push_back(glm::scale(m, glm::vec3(scale)));
    }
    return placements;
}

void SceneryScatter::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("_shape", _shape);
    v("_count", _count);
    v("_area", _area);
    v("_keepOut", _keepOut);
    v("_spacing", _spacing);
    v("_scale", _scale);
    v("_yaw", _yaw);
    v("_row", _row);
    v("_seed", _seed);
    // The fields may just have been changed by the visitor, so the next placements() call places
    // everything again.
    _placed = false;
}

}  // namespace Engine
