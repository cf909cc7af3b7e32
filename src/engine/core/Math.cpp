/*
 * Converts between Euler degrees, quaternions and look directions, and supplies clamped
 * interpolation and stepping for floats, vectors and rotations. The functions share no state and
 * build on each other: RotateTowards measures the gap with Angle and covers part of it with Slerp.
 * Vectors too short to give a direction get a fixed fallback instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

glm::quat Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(x * Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(y * Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(z * Deg2Rad, glm::vec3(0, 0, 1));
    // Products apply right to left, so z turns first. EulerAngles undoes exactly this order, so
    // the two must change together.
    return qy * qx * qz;
}

glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative angle such as -0.00001 rounds to 360 itself once 360 is added; snapping to 0
    // keeps the result below 360.
    if (wrapped >= 359.9999f) wrapped = 0;
    return wrapped;
}
}  // namespace

glm::vec3 EulerAngles(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes the column first; this lets the formulas read as row, column.
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = -at(1, 2);
    float x, y, z;
    // With x at plus or minus 90 degrees, y and z turn about the same line and can't be told
    // apart, so z is set to 0 and y takes the whole turn.
    if (std::fabs(sx) > 0.99999f) {
        x = std::copysign(Pi / 2, sx);
        z = 0;
        y = std::atan2(-at(2, 0), at(0, 0));
    } else {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation. A negative dot means the blend would go the long way round,
    // so b is flipped.
    glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    glm::quat mixed = a * (1 - t) + target * t;
    float length = glm::length(mixed);
    return length > 0 ? mixed / length : glm::quat(1, 0, 0, 0);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // The cross product vanishes when up is parallel to forward, or is itself zero, and
    // normalizing it would give NaN.
    if (glm::length(x) < 1e-6f) {
        // Looking straight along the up hint: pick any right axis.
        x = glm::cross(std::fabs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
        x = glm::cross(glm::cross(z, x), z);
    }
    x = glm::normalize(x);
    // Being perpendicular to z and x, y is the up hint without its part along forward, which keeps
    // the matrix a pure rotation.
    glm::vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal, and the cap stops rounding above 1 from making
    // acos return NaN. The dot is the cosine of half the angle, hence the doubling.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * Rad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a maximum of 30, the factor is 1/3. A negative maximum is clamped
    // to 0 by Slerp and leaves the rotation at from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 4 gives -6 /
    // -10 = 0.6.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and lets callers compare for arrival exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 delta = target - current;
    float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0) return target;
    return current + delta / distance * maxDistance;
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength && length > 0 ? v / length * maxLength : v;
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0);
}

}  // namespace Engine::Math
