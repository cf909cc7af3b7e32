#pragma once
#include <glm/glm.hpp>

namespace Engine {

class Camera;

// The sun's view for a shadow map: an orthographic box along the light's
// direction that holds the first `distance` world units of the camera's
// view, reaching `casterReach` units further towards the sun so that things
// outside the view still cast into it. The box is snapped to whole texels
// of a `mapSize` map, so shadow edges stay put while the camera moves.
// Returns world to clip space (x, y, z in -1..1 inside the box).
glm::mat4 FitShadow(const Camera& camera, const glm::vec3& lightDirection, float distance, int mapSize,
                    float casterReach);

}  // namespace Engine
