/*
 * Solves the constant-acceleration formula for the launch velocity, then evaluates it at t;
 * duration must not be zero.
 */
#include "game/framework/BallisticsExtension.h"

namespace Quarn {

glm::vec3 BallisticsExtension::GetVelocity(const glm::vec3& from, const glm::vec3& to, const glm::vec3& gravity,
                                           float duration) {
    // On one axis, from 0 to 10 with gravity -10 in 2 seconds: (10 + 20) / 2 = 15.
    return (to - from - gravity * duration * duration / 2.0f) / duration;
}

glm::vec3 BallisticsExtension::LerpTrajectory(const glm::vec3& from, const glm::vec3& to, const glm::vec3& gravity,
                                              float duration, float t) {
    return from + GetVelocity(from, to, gravity, duration) * t + gravity * t * t / 2.0f;
}

}  // namespace Quarn
