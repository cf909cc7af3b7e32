/*
 * Builds tween states and hands them to the world's TweenSystem, which advances them. The returned
 * handle holds only a weak reference, so calls on it have no effect once the state is gone. Rotate
 * and Scale fill in the goal, and Start adds the target and registers the state.
 */
#include "engine/effects/Tween.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/TweenSystem.h"

namespace Engine {

Tween Tween::Start(Transform& target, std::shared_ptr<TweenState> state) {
    World& world = target.sceneObject().world();
    state->target = &target;
    // TweenSystem skips a tween during the frame recorded here, so its first step comes in a later
    // one.
    state->madeInFrame = world.time().frameCount;
    world.System<TweenSystem>().Add(state);
    return Tween(state);
}

Tween Tween::Rotate(Transform& target, const glm::vec3& eulerDegrees, float seconds, Ease ease) {
    auto state = std::make_shared<TweenState>();
    state->kind = TweenState::Kind::Rotation;
    state->toRotation = Math::Euler(eulerDegrees);
    state->duration = seconds;
    state->ease = ease;
    return Start(target, state);
}

Tween Tween::Scale(Transform& target, const glm::vec3& scale, float seconds, Ease ease) {
    auto state = std::make_shared<TweenState>();
    state->kind = TweenState::Kind::Scale;
    state->toScale = scale;
    state->duration = seconds;
    state->ease = ease;
    return Start(target, state);
}

Tween Tween::Scale(Transform& target, float uniformScale, float seconds, Ease ease) {
    return Scale(target, glm::vec3(uniformScale), seconds, ease);
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto state = _state.lock()) state->onComplete = std::move(call);
    return *this;
}

Tween& Tween::Delay(float seconds) {
    // The delay comes on top of the duration: delay 0.5 and duration 2 put the tween halfway at
    // 1.5 seconds.
    if (auto state = _state.lock()) state->delay = seconds;
    return *this;
}

void Tween::Kill() {
    // Only marks the state; TweenSystem erases it after its walk, so killing from a completion
    // call does not disturb the list.
    if (auto state = _state.lock()) state->done = true;
}

bool Tween::active() const {
    auto state = _state.lock();
    return state && !state->done && state->target;
}

}  // namespace Engine
