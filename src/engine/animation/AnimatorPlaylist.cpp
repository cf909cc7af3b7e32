/*
 * Steps through a list of state names on a timer: Start shows the first at once, and Update
 * cross-fades to the next when its time is up.
 */
#include "engine/animation/AnimatorPlaylist.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"

namespace Engine {

const std::string& AnimatorPlaylist::current() const {
    static const std::string none;
    return _playing ? _states[_index] : none;
}

int AnimatorPlaylist::marks(const std::string& operation) const {
    auto found = _marks.find(operation);
    return found == _marks.end() ? 0 : found->second;
}

void AnimatorPlaylist::Start() {
    if (!_states.empty()) Show(0, false);
}

void AnimatorPlaylist::Update() {
    if (!_playing) return;
    _shown += world().time().deltaTime;
    // The modulo wraps the last state to the first: with three states, index 2 is followed by 0.
    if (_shown >= _seconds) Show((_index + 1) % _states.size(), true);
}

void AnimatorPlaylist::Show(size_t index, bool fade) {
    Animator* animator = GetComponent<Animator>();
    // Without an Animator _playing is still false after Start, so Update does nothing and
    // current() stays empty.
    if (!animator) return;
    _index = index;
    _shown = 0;
    _playing = true;
    if (fade)
        animator->CrossFadeInFixedTime(_states[index], _fadeSeconds);
    else
        animator->Play(_states[index]);
}

bool AnimatorPlaylist::OnAnimationEvent(const std::string& operation, const std::string&) {
    ++_marks[operation];
    return true;
}

void AnimatorPlaylist::Fields(FieldVisitor& v) {
    v("_states", _states);
    v("_seconds", _seconds);
    v("_fadeSeconds", _fadeSeconds);
}

}  // namespace Engine
