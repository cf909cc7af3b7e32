/*
 * Runs position and rotation tweens through one shared routine, Tween. Each public method hands it
 * a Begin, which captures the start value at the first step and returns a Placement. Tween then
 * calls that Placement once per frame with the raw time and the eased factor, until the time
 * passes 1 or the Placement reports that its goal is gone.
 */
#include "game/framework/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Quarn {

namespace {

// Zero at both ends and equal to `height` halfway: with height 3, time 0.25 gives about 2.12 and
// time 0.5 gives 3.
float Arc(float height, float time) { return height * std::sin(Engine::Math::Pi * time); }

}  // namespace

Engine::Routine Tweener::Tween(Engine::Transform& transform, float duration, Callback onComplete, Begin begin) {
    // The object may be destroyed while the routine is suspended, so it is held through a Ref and
    // tested after each resume. The world is fetched once here because the time step reads it
    // before that test.
    Engine::Ref<Engine::Transform> moved(&transform);
    Engine::World& world = transform.sceneObject().world();
    float time = 0;
    const Engine::Curve curve = Engine::Curve::EaseInOut();
    Placement place = begin(transform);
    for (;;) {
        // With duration 1 and frames of 0.4 s, the placements fall at 0.4, 0.8 and 1.2; the fourth
        // step finds 1.2 here and completes. At 1.2 the eased factor is clamped to 1, so the line
        // has reached its end.
        if (!(time <= 1)) {  // past the end, or not a number
            if (onComplete) onComplete();
            co_return;
        }
        time += world.time().deltaTime / duration;
        if (!moved) co_return;
        if (!place(*moved, time, std::clamp(curve.Evaluate(time), 0.0f, 1.0f))) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine Tweener::RotateTo(Engine::Transform& transform, glm::quat targetRotation, float duration,
                                  Callback onComplete) {
    return Tween(transform, duration, std::move(onComplete), [targetRotation](Engine::Transform& moved) -> Placement {
        // Read once, so every step blends from the same rotation instead of compounding on the
        // previous step's result.
        const glm::quat start = moved.rotation();
        return [start, targetRotation](Engine::Transform& t, float, float eased) {
            t.rotation(Engine::Math::Nlerp(start, targetRotation, eased));
            return true;
        };
    });
}

Engine::Routine Tweener::JumpToPointTween(Engine::Transform& transform, glm::vec3 target, float height,
                                          float duration, Callback onComplete) {
    return Tween(transform, duration, std::move(onComplete), [target, height](Engine::Transform& moved) -> Placement {
        const glm::vec3 start = moved.position();
        return [start, target, height](Engine::Transform& t, float time, float eased) {
            glm::vec3 position = start + (target - start) * eased;
            // The arc takes the raw time and the line the eased factor, so the rise and fall keep
            // their sine shape in time while the travel speeds up and slows down.
            position.y += Arc(height, time);
            t.position(position);
            return true;
        };
    });
}

Tweener::Begin Tweener::Jump(Engine::Transform& target, glm::vec3 targetOffset, float height) {
    Engine::Ref<Engine::Transform> goal(&target);
    return [goal, targetOffset, height](Engine::Transform& moved) -> Placement {
        const glm::vec3 start = moved.position();
        return [goal, start, targetOffset, height](Engine::Transform& t, float time, float eased) {
            // Returning false makes Tween end at once, without calling onComplete.
            if (!goal) return false;
            glm::vec3 position = start + (goal->TransformPoint(targetOffset) - start) * eased;
            position.y += Arc(height, time);
            t.position(position);
            return true;
        };
    };
}

Engine::Routine Tweener::JumpToTransformTween(Engine::Transform& transform, Engine::Transform& target,
                                              glm::vec3 targetOffset, float height, float duration,
                                              Callback onComplete) {
    return Tween(transform, duration, std::move(onComplete), Jump(target, targetOffset, height));
}

Engine::Routine Tweener::MoveToTransformTween(Engine::Transform& transform, Engine::Transform& target,
                                              glm::vec3 targetOffset, float duration, Callback onComplete) {
    // Height 0 makes the arc term vanish, which leaves the straight eased line to the target.
    return Tween(transform, duration, std::move(onComplete), Jump(target, targetOffset, 0));
}

}  // namespace Quarn
