#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace Engine {

// An editable float curve: keys with in and out tangents, evaluated with
// cubic Hermite segments; outside the keys it holds the end values.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        void Fields(FieldVisitor& v) {
            v("time", time);
            v("value", value);
            v("inTangent", inTangent);
            v("outTangent", outTangent);
        }
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    // Keys (0, 0) and (1, 1) with flat tangents: 3t² − 2t³ on [0, 1].
    static Curve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    static Curve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return _keys; }
    void AddKey(Key key);

    void Fields(FieldVisitor& v) { v("keys", _keys); }

private:
    std::vector<Key> _keys;
};

}  // namespace Engine
