#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/Ease.h"

namespace Engine {

// One running tween; made by Tween and owned by the TweenSystem.
struct TweenState {
    enum class Kind { Rotation, Scale };
    Kind kind = Kind::Scale;
    Ref<Transform> target;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = DefaultEase;
    uint64_t madeInFrame = 0;
    bool started = false;
    bool done = false;  // completed or killed
    glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    glm::vec3 fromScale{1}, toScale{1};
    std::function<void()> onComplete;
};

// Advances every tween of a world once per frame, after the per-frame calls.
class TweenSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Tweens;
    explicit TweenSystem(World& world) : WorldSystem(world) {}
    void Add(std::shared_ptr<TweenState> tween);
    size_t count() const { return _tweens.size(); }
    void OnUpdate() override;

private:
    static void Step(TweenState& tween, float deltaTime);
    static void Apply(TweenState& tween, float eased);
    static void Land(TweenState& tween);
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

}  // namespace Engine
