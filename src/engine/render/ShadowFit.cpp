#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"

namespace Engine {

glm::mat4 FitShadow(const Camera& camera, const glm::vec3& lightDirection, float distance, int mapSize,
                    float casterReach) {
    glm::vec3 forward = glm::normalize(lightDirection);
    glm::vec3 up = std::fabs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0), forward, up);

    // Corners of the view from the near plane to `distance`: along each
    // corner's ray depth grows linearly from the near to the far corner.
    float near = camera.nearClipPlane(), far = camera.farClipPlane();
    float t = std::clamp((distance - near) / std::max(far - near, 1e-6f), 0.0f, 1.0f);
    glm::mat4 toWorld = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
    glm::vec3 low(1e30f), high(-1e30f);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 n = toWorld * glm::vec4(x, y, -1, 1), f = toWorld * glm::vec4(x, y, 1, 1);
            glm::vec3 nearCorner = glm::vec3(n) / n.w, farCorner = glm::vec3(f) / f.w;
            for (glm::vec3 corner : {nearCorner, nearCorner + (farCorner - nearCorner) * t}) {
                glm::vec3 p = glm::vec3(lightView * glm::vec4(corner, 1));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
    // Whole units of extent and whole texels of offset keep texels fixed in the world.
    float size = std::ceil(std::max(high.x - low.x, high.y - low.y)) + 1;
    float texel = size / float(std::max(mapSize, 1));
    glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    glm::vec2 origin = glm::floor((centre - size * 0.5f) / texel) * texel;
    glm::mat4 box = glm::orthoLH_NO(origin.x, origin.x + size, origin.y, origin.y + size, low.z - casterReach, high.z);
    return box * lightView;
}

}  // namespace Engine
