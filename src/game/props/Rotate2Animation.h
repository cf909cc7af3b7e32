#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace Client::Animations {

// Swings its object about its local z axis along a curve, in a loop. The
// phase survives re-enabling; the start angles are taken again each time.
class Rotate2Animation : public Engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    Engine::Curve _curve;  // degrees over the phase 0..1, before scaling
    float _curveMultilier = 1.0f;
    float _duration = 1.0f;  // seconds per loop, authored positive
    float _time = 0;         // phase in [0, 1)
    glm::vec3 _startRotation{0};
};

}  // namespace Client::Animations
