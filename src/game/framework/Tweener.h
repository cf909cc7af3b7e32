#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Quarn {

// Routines that move or turn a scene object over `duration` seconds (> 0)
// along an ease-in-out curve, in world space. Start one on a component
// (StartRoutine); its first step runs at once. Each step advances the time
// by this frame's delta / duration and places the object; the last
// placement is the first one past time 1, and `onComplete` (may be empty)
// is called one frame later. A tween ends without completing when its
// component is disabled or destroyed, or when an object it reads is gone.
class Tweener {
public:
    using Callback = std::function<void()>;

    static Engine::Routine RotateTo(Engine::Transform& transform, glm::quat targetRotation, float duration,
                                    Callback onComplete = {});
    // Jumps: the eased line plus height × sin(π × time) on the vertical axis.
    static Engine::Routine JumpToPointTween(Engine::Transform& transform, glm::vec3 target, float height,
                                            float duration, Callback onComplete = {});
    // Towards `targetOffset` in the target's local space, re-read at every
    // step so the goal follows the target.
    static Engine::Routine JumpToTransformTween(Engine::Transform& transform, Engine::Transform& target,
                                                glm::vec3 targetOffset, float height, float duration,
                                                Callback onComplete = {});
    static Engine::Routine MoveToTransformTween(Engine::Transform& transform, Engine::Transform& target,
                                                glm::vec3 targetOffset, float duration, Callback onComplete = {});

private:
    // Places the object for the advanced (unclamped) time and the eased
    // factor; false when what it reads is gone.
    using Placement = std::function<bool(Engine::Transform& moved, float time, float eased)>;
    // Reads the start value at the first step and returns the placement.
    using Begin = std::function<Placement(Engine::Transform& moved)>;

    static Engine::Routine Tween(Engine::Transform& transform, float duration, Callback onComplete, Begin begin);
    static Begin Jump(Engine::Transform& target, glm::vec3 targetOffset, float height);
};

}  // namespace Quarn
