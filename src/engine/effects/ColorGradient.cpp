/*
 * Sorts colour keys by time at construction, then blends linearly between the two keys around the
 * requested time.
 */
#include "engine/effects/ColorGradient.h"

#include <algorithm>

namespace Engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

glm::vec4 ColorGradient::Evaluate(float time) const {
    if (_keys.empty()) return glm::vec4(1);
    if (time <= _keys.front().time) return _keys.front().color;
    if (time >= _keys.back().time) return _keys.back().color;
    // With keys in time order, the end checks above guarantee a key on either side. Keys at 0 and
    // 2 give time 0.5 a weight of 0.25.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    return span > 0 ? a.color + (b.color - a.color) * ((time - a.time) / span) : b.color;
}

}  // namespace Engine
