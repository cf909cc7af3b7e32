#pragma once

namespace Engine {

// The standard easing curves: each maps progress 0..1 to 0..1 (the back
// curves overshoot in between) and starts at 0 and ends at 1 exactly.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};

// What tweens use when the caller names no easing: a quick start that slows
// into the goal, which reads well for turns and pops alike.
constexpr Ease DefaultEase = Ease::OutQuad;

// The eased value of progress t, clamped to [0, 1] first.
float ApplyEase(Ease ease, float t);

}  // namespace Engine
