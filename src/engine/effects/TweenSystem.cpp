#include "engine/effects/TweenSystem.h"

#include <algorithm>

namespace Engine {

void TweenSystem::Add(std::shared_ptr<TweenState> tween) { _tweens.push_back(std::move(tween)); }

void TweenSystem::OnUpdate() {
    const float deltaTime = world().time().deltaTime;
    const uint64_t frame = world().time().frameCount;
    // Completion calls may start or kill tweens: walk by index over a growing
    // list and hold each tween while it runs; tweens made now wait a frame.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<TweenState> tween = _tweens[i];
        if (tween->done || tween->madeInFrame == frame) continue;
        if (!tween->target) {
            tween->done = true;
            continue;
        }
        Step(*tween, deltaTime);
    }
    std::erase_if(_tweens, [](const auto& tween) { return tween->done || !tween->target; });
}

void TweenSystem::Step(TweenState& tween, float deltaTime) {
    tween.elapsed += deltaTime;
    if (tween.elapsed < tween.delay) return;
    if (!tween.started) {
        tween.started = true;
        tween.fromRotation = tween.target->rotation();
        tween.fromScale = tween.target->localScale();
    }
    float progress = tween.duration > 0 ? (tween.elapsed - tween.delay) / tween.duration : 1;
    if (progress < 1) {
        Apply(tween, ApplyEase(tween.ease, progress));
        return;
    }
    Land(tween);
    tween.done = true;
    if (tween.onComplete) tween.onComplete();
}

void TweenSystem::Apply(TweenState& tween, float eased) {
    Transform& target = *tween.target;
    if (tween.kind == TweenState::Kind::Rotation) {
        // glm's slerp takes the shorter arc and, unlike Math::Slerp, follows the
        // back curves past the goal instead of clamping them.
        target.rotation(glm::normalize(glm::slerp(tween.fromRotation, tween.toRotation, eased)));
    } else {
        target.localScale(tween.fromScale + (tween.toScale - tween.fromScale) * eased);
    }
}

void TweenSystem::Land(TweenState& tween) {
    if (tween.kind == TweenState::Kind::Rotation) tween.target->rotation(tween.toRotation);
    else tween.target->localScale(tween.toScale);
}

}  // namespace Engine
