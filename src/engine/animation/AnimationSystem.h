#pragma once
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class Animator;

// Advances every enabled Animator once per frame, after the per-frame calls,
// routines and delayed calls.
class AnimationSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Animation;
    explicit AnimationSystem(World& world) : WorldSystem(world) {}
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void OnUpdate() override;

private:
    std::vector<Animator*> _animators;
    std::vector<Ref<Animator>> _advancing;
};

}  // namespace Engine
