#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Rect.h"

namespace Engine {

// A nine-slice of a rectangle: the corners keep the size of the sprite's
// borders and only the edges and the middle stretch, so a rounded panel stays
// round at any size. Borders that do not fit shrink together until opposite
// corners meet.
class SlicedGeometry {
public:
    // `border`: left, bottom, right, top in the rectangle's units; `uvBorder`:
    // the same borders as fractions of the sprite (0..1). Triangles are
    // counter-clockwise; uv runs 0..1 over the sprite.
    static std::vector<FillVertex> Build(const Rect& rect, glm::vec4 border, const glm::vec4& uvBorder);
};

}  // namespace Engine
