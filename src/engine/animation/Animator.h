#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays the states of an animation controller on the parts of the model it
// sits on. Advanced once per frame by the AnimationSystem, after the
// per-frame calls; while disabled the pose is left as it stands (ragdolls
// take over). Marked frames of the playing state call the operation of that
// name on this object's IAnimationEventReceiver components, once per pass,
// also when one frame steps over the mark or over several passes.
class Animator : public Component {
public:
    void Fields(FieldVisitor& v) override {
        v("_controller", _controller);
        v("_speed", _speed);
    }
    void OnEnable() override;
    void OnDisable() override;

    // Switches to the state at once, from its start (also when it is the
    // current state, so a shot plays again for every shot).
    void Play(const std::string& state);
    // Switches to the state from its start, blending from the pose of the
    // moment to the new state's over `seconds` of game time.
    void CrossFadeInFixedTime(const std::string& state, float seconds);

    AnimatorController* controller() const { return _controller; }
    void controller(AnimatorController* value) { _controller = value; }
    // Scales the time of every state and of cross-fades.
    float speed() const { return _speed; }
    void speed(float value) { _speed = value; }
    bool HasState(const std::string& state) const;
    // The state playing (the target during a cross-fade); empty before the first frame.
    const std::string& currentStateName() const { return _state.name; }
    // Passes through the current state: 0..1 in the first, past 1 as a
    // looping state repeats; a state that does not loop holds at 1.
    float normalizedTime() const;
    bool isInTransition() const { return _fadeSeconds > 0; }

    // One frame of animation; run by the AnimationSystem.
    void Advance(float deltaTime);

private:
    struct Binding {
        Ref<Transform> part;
        size_t track;
    };
    struct HeldPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    struct Playing {
        std::string name;
        Ref<AnimationClip> clip;
        bool loop = true;
        float speed = 1;
        float length = 0;
        double time = 0;   // seconds since the state began, not wrapped
        bool fresh = true;  // no step taken yet: a mark at the very start still fires
        std::vector<Binding> bindings;
        std::vector<AnimationEvent> marks;  // the clip's marked frames in time order
    };

    bool Enter(const std::string& state);
    Transform* FindPart(const std::string& path) const;
    void ApplyPose(float clipTime, float blend);
    void FireEvents(double from, double to, bool includeFrom);
    void Dispatch(const AnimationEvent& mark);

    Ref<AnimatorController> _controller;
    float _speed = 1;
    Playing _state;
    uint64_t _entered = 0;  // counts state changes, so marks stop when a handler switches state
    std::vector<HeldPose> _fadeFrom;  // per binding of the current state
    float _fadeSeconds = 0;
    float _fadeElapsed = 0;
};

}  // namespace Engine
