/*
 * Adds the curve's value to the z angle taken on enabling, so the swing never accumulates drift.
 */
#include "game/props/Rotate2Animation.h"

#include <cmath>

#include "engine/core/World.h"

namespace Client::Animations {

void Rotate2Animation::OnEnable() { _startRotation = transform().localEulerAngles(); }

void Rotate2Animation::Update() {
    // Wraps and keeps the remainder: phase 0.9 plus 0.3 s over 2 s is 1.05, which becomes 0.05.
    _time = std::fmod(_time + world().time().deltaTime / _duration, 1.0f);
    transform().localEulerAngles(
        {_startRotation.x, _startRotation.y, _startRotation.z + _curve.Evaluate(_time) * _curveMultilier});
}

void Rotate2Animation::Fields(Engine::FieldVisitor& v) {
    v("_curve", _curve);
    v("_curveMultilier", _curveMultilier);
    v("_duration", _duration);
}

}  // namespace Client::Animations
