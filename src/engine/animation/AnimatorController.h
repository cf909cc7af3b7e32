#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Engine {

// A named state of an animation controller: the clip it plays, whether the
// clip repeats, and how fast.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    bool loop = true;
    float speed = 1;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("loop", loop);
        v("speed", speed);
    }
};

// The states an Animator can play, read from content/animators/; the
// default state is entered when nothing else has been played.
class AnimatorController : public Asset {
public:
    const AnimatorState* FindState(const std::string& name) const;
    // The named default, or the first state when none is named.
    const AnimatorState* defaultState() const;
    void defaultState(std::string name) { _defaultState = std::move(name); }
    const std::vector<AnimatorState>& states() const { return _states; }
    std::vector<AnimatorState>& states() { return _states; }

    void Fields(FieldVisitor& v) override {
        v("_states", _states);
        v("_defaultState", _defaultState);
    }
    // State names are unique and the default names one of them.
    void FieldsRead(const std::string& file, const std::string& pointer) override;

private:
    std::vector<AnimatorState> _states;
    std::string _defaultState;
};

}  // namespace Engine
