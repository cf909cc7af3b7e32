#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator;

// Plays the states of the Animator on its object one after another, each for
// `_seconds`, cross-fading over `_fadeSeconds`, and starts again after the
// last (showrooms, previews). It answers every marked frame of those states
// and counts them by operation, so that a preview logs no missing receiver.
class AnimatorPlaylist : public Component, public IAnimationEventReceiver {
public:
    const std::vector<std::string>& states() const { return _states; }
    void states(std::vector<std::string> names) { _states = std::move(names); }
    float seconds() const { return _seconds; }
    void seconds(float value) { _seconds = value; }
    // The state being shown (empty before the first frame).
    const std::string& current() const;
    // How often a marked frame of this operation has been reached.
    int marks(const std::string& operation) const;

    void Start() override;
    void Update() override;
    bool OnAnimationEvent(const std::string& operation, const std::string& argument) override;
    void Fields(FieldVisitor& v) override;

private:
    void Show(size_t index, bool fade);

    std::vector<std::string> _states;
    float _seconds = 3;
    float _fadeSeconds = 0.25f;
    size_t _index = 0;
    float _shown = 0;  // seconds the current state has been shown
    bool _playing = false;
    std::map<std::string, int> _marks;
};

}  // namespace Engine
