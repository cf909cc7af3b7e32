#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/effects/Ease.h"

namespace Engine {

class Transform;
struct TweenState;

// A handle to a running tween. Tweens advance in their own per-frame step
// (TweenSystem), starting with the frame after the one that made them; they
// read their start value on their first step, land exactly on the goal on
// their last, and die silently (no completion call) when their target is
// destroyed. Dropping the handle does not stop the tween.
class Tween {
public:
    // Turns the world rotation to these Euler angles (degrees) along the shorter arc.
    static Tween Rotate(Transform& target, const glm::vec3& eulerDegrees, float seconds, Ease ease = DefaultEase);
    // Scales the local scale to `scale`.
    static Tween Scale(Transform& target, const glm::vec3& scale, float seconds, Ease ease = DefaultEase);
    static Tween Scale(Transform& target, float uniformScale, float seconds, Ease ease = DefaultEase);

    Tween() = default;
    // Called once, right after the goal value is set.
    Tween& OnComplete(std::function<void()> call);
    // Waits this many seconds before the start value is read.
    Tween& Delay(float seconds);
    // Stops where it stands, without the completion call.
    void Kill();
    // Not yet complete, killed or dropped with its target.
    bool active() const;

private:
    explicit Tween(std::shared_ptr<TweenState> state) : _state(state) {}
    static Tween Start(Transform& target, std::shared_ptr<TweenState> state);
    std::weak_ptr<TweenState> _state;
};

}  // namespace Engine
