#pragma once
#include <glm/glm.hpp>

namespace Quarn {

// Launches under constant gravity that reach a point in a given time.
class BallisticsExtension {
public:
    // The launch velocity that carries a body from `from` to `to` in `duration` seconds.
    static glm::vec3 GetVelocity(const glm::vec3& from, const glm::vec3& to, const glm::vec3& gravity, float duration);
    // The position on that trajectory `t` seconds after launch (`to` at t = duration).
    static glm::vec3 LerpTrajectory(const glm::vec3& from, const glm::vec3& to, const glm::vec3& gravity,
                                    float duration, float t);
};

}  // namespace Quarn
