#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Canvas.h"

namespace Engine {

class QuadBatch;

// Turns listed widgets into the renderer's textured triangles: image
// widgets as their sprite (or plain colour) over their fill geometry, text
// labels as one quad per glyph of the font's glyph image.
class CanvasPainter {
public:
    // `toTarget` maps the canvas's world space to the batch's space (world
    // space for a camera pass, screen pixels at z = 0 for the overlay).
    static void Paint(const CanvasItem& item, const glm::mat4& toTarget, QuadBatch& batch);
};

}  // namespace Engine
