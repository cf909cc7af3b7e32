#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FieldVisitor.h"

namespace Engine {

// Colour (r, g, b, a) over normalised time, linear between keys; it holds the
// end colours outside them. Without keys it is opaque white, so multiplying
// by it changes nothing.
class ColorGradient {
public:
    struct Key {
        float time = 0;
        glm::vec4 color{1};
        void Fields(FieldVisitor& v) {
            v("time", time);
            v("color", color);
        }
    };

    ColorGradient() = default;
    explicit ColorGradient(std::vector<Key> keys);
    glm::vec4 Evaluate(float time) const;
    const std::vector<Key>& keys() const { return _keys; }

    void Fields(FieldVisitor& v) { v("keys", _keys); }

private:
    std::vector<Key> _keys;
};

}  // namespace Engine
