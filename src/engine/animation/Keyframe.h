#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"

namespace Engine {

// One key of an animated value. Rotation keys are authored as Euler degrees
// [x, y, z] or as a quaternion [x, y, z, w].
template <class T>
struct Keyframe {
    float time = 0;
    T value = Neutral();

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
    }

private:
    static T Neutral() {
        if constexpr (std::is_same_v<T, glm::quat>) return glm::quat(1, 0, 0, 0);
        else return T(0);
    }
};

inline glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
// Between keys up to 45 degrees apart a normalised blend along the shorter
// arc strays from the spherical one by at most a tenth of a degree, at a
// fraction of its cost; keys further apart are blended spherically.
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t) {
    constexpr float kCosHalfOf45Degrees = 0.9238795f;
    const float cosine = glm::dot(a, b);
    if (std::abs(cosine) < kCosHalfOf45Degrees) return Math::Slerp(a, b, t);
    const glm::quat to = cosine < 0 ? -b : b;
    return glm::normalize(a * (1 - t) + to * t);
}

// The value at `time` of keys in time order (not empty): interpolated between
// neighbours, held at the first and last key outside them.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& key) { return t < key.time; });
    const Keyframe<T>& a = *(next - 1);
    const Keyframe<T>& b = *next;
    float span = b.time - a.time;
    return span > 0 ? Interpolate(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace Engine
