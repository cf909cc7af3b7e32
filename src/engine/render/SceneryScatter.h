#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

// Scenery scattered over an area of its object's ground plane: `_count`
// copies of one SceneryMesh `_shape`, drawn with the renderer's material as
// one instanced batch. No scene objects are made, so scattering hundreds
// costs one draw and no per-frame calls. Authored (local x, z):
// `_area` (x min, z min, x max, z max), `_keepOut` (the same for a rectangle
// left free, e.g. the walkable path; all zero for none), `_spacing` (least
// distance between two copies), `_scale` and `_yaw` (degrees) as min, max
// ranges, `_row` (evenly along the area's diagonal from its min corner, at
// `_yaw`'s min: fences), `_seed`.
class SceneryScatter : public Renderer {
public:
    void Fields(FieldVisitor& v) override;

    Mesh* mesh() const;
    // Placements in this object's space, made once from the fields.
    const std::vector<glm::mat4>& placements() const;

private:
    std::vector<glm::mat4> Place() const;

    std::string _shape;
    int _count = 10;
    glm::vec4 _area{-10, -10, 10, 10};
    glm::vec4 _keepOut{0};
    float _spacing = 1;
    glm::vec2 _scale{1, 1};
    glm::vec2 _yaw{0, 360};
    bool _row = false;
    int _seed = 1;
    mutable std::vector<glm::mat4> _placements;
    mutable bool _placed = false;
};

}  // namespace Engine
