#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Math conventions of the engine: world up is +y, an object's forward is its
// local +z and its right is local +x. Euler angles are degrees about fixed
// axes, z first, then x, then y (rotation = Ry * Rx * Rz).
namespace Engine::Math {

constexpr float Pi = 3.1415927f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline const glm::vec3 Up{0, 1, 0};
inline const glm::vec3 Forward{0, 0, 1};
inline const glm::vec3 Right{1, 0, 0};

glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);
// Angles in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);

// Normalised linear interpolation along the shorter arc, factor clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical interpolation along the shorter arc, factor clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Up);
// Rotates `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);

float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// The vector scaled down to `maxLength` when longer.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
glm::vec3 NormalizedOrZero(const glm::vec3& v);

}  // namespace Engine::Math
