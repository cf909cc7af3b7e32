#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace Engine {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) { std::erase(_animators, &animator); }

void AnimationSystem::OnUpdate() {
    const float deltaTime = world().time().deltaTime;
    // Marked frames run game code that may enable, disable or destroy
    // animators: walk a copy and skip those that stopped meanwhile.
    _advancing.assign(_animators.begin(), _animators.end());
    for (const Ref<Animator>& animator : _advancing)
        if (animator && animator->isActiveAndEnabled()) animator->Advance(deltaTime);
    _advancing.clear();
}

}  // namespace Engine
