/*
 * Clamps progress to 0..1 and maps it through the chosen curve. Only the in curves have formulas
 * of their own; Out and InOut take one as a function pointer and mirror it.
 */
#include "engine/effects/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {
constexpr float BackOvershoot = 1.70158f;
// InOut halves the curve's height, so a larger constant is needed to keep the dip at about 0.1,
// the same as in Back.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;

// The out and in-out curves are made from the in curve so each family is written once.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
// The first half runs the in curve at double speed and half height, the second mirrors it. Quad
// gives 0.125 at 0.25 and 0.875 at 0.75.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Sine(float t) { return 1 - std::cos(t * Math::Pi / 2); }
// The exponential never reaches 0 by itself; pin the start so the curve begins exactly there.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// The coefficients differ by 1, so the curve ends at 1; before that it dips below zero, to about
// -0.088 at 0.5.
float Back(float t) { return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t; }
float BackInOut(float t) { return t * t * ((BackInOutOvershoot + 1) * t - BackInOutOvershoot); }
}  // namespace

float ApplyEase(Ease ease, float t) {
    t = Math::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return Quad(t);
        case Ease::OutQuad: return Out(Quad, t);
        case Ease::InOutQuad: return InOut(Quad, t);
        case Ease::InCubic: return Cubic(t);
        case Ease::OutCubic: return Out(Cubic, t);
        case Ease::InOutCubic: return InOut(Cubic, t);
        case Ease::InQuart: return Quart(t);
        case Ease::OutQuart: return Out(Quart, t);
        case Ease::InOutQuart: return InOut(Quart, t);
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return Out(Sine, t);
        case Ease::InOutSine: return InOut(Sine, t);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return Out(Expo, t);
        case Ease::InOutExpo: return InOut(Expo, t);
        case Ease::InBack: return Back(t);
        case Ease::OutBack: return Out(Back, t);
        case Ease::InOutBack: return InOut(BackInOut, t);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

}  // namespace Engine
