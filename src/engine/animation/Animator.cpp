/*
 * Plays controller states by sampling the current clip each frame and writing the result to the
 * model's parts. Play and CrossFadeInFixedTime both go through Enter, which rebuilds the playing
 * state with its part bindings and sorted marks. Advance then moves the clock, applies the pose
 * and fires the marks passed, in that order. Handlers of those marks may call back into Play, so
 * nothing read from _state before the dispatch can be relied on after it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Searches depth first: a match deep below the first child wins over a second child of that name.
Transform* FirstDescendantNamed(const SceneObject& object, const std::string& name) {
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.child(i);
        if (child->name() == name) return &child->transform();
        if (Transform* found = FirstDescendantNamed(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void Animator::OnEnable() { world().System<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { world().System<AnimationSystem>().Remove(*this); }

bool Animator::HasState(const std::string& state) const { return _controller && _controller->FindState(state); }

float Animator::normalizedTime() const {
    return _state.length > 0 ? static_cast<float>(_state.time / _state.length) : 1.0f;
}

Transform* Animator::FindPart(const std::string& path) const {
    if (path.empty()) return &transform();
    if (path.find('/') != std::string::npos) return transform().Find(path);
    return FirstDescendantNamed(sceneObject(), path);
}

// An unknown name returns false before anything is changed, so the current state and any running
// fade carry on.
bool Animator::Enter(const std::string& name) {
    const AnimatorState* state = _controller ? _controller->FindState(name) : nullptr;
    if (!state) {
        Log::Warning("Animator on \"" + this->name() + "\": no state \"" + name + "\"");
        return false;
    }
    // `name` may refer to the very string cleared here, as when a caller passes
    // currentStateName(), so the name is taken from the controller's state afterwards.
    _state = Playing{};
    _state.name = state->name;
    _state.clip = state->clip;
    _state.loop = state->loop;
    _state.speed = state->speed;
    if (const AnimationClip* clip = _state.clip) {
        _state.length = clip->length();
        // Tracks whose part is not found get no binding, so each binding keeps its track index
        // instead of relying on its own position.
        for (size_t i = 0; i < clip->tracks().size(); ++i)
            if (Transform* part = FindPart(clip->tracks()[i].path)) _state.bindings.push_back({part, i});
        _state.marks = clip->events();
        // FireEvents stops at the first mark that is too late, which needs time order; the stable
        // sort keeps marks of equal time in authored order.
        std::stable_sort(_state.marks.begin(), _state.marks.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    ++_entered;
    return true;
}

void Animator::Play(const std::string& state) {
    if (!Enter(state)) return;
    _fadeFrom.clear();
    _fadeSeconds = 0;
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds) {
    if (seconds <= 0) return Play(state);
    if (!Enter(state)) return;
    // Blend from the pose as it stands: this also covers a fade that
    // interrupts another, whose last blended pose is what is on the model.
    _fadeFrom.clear();
    // One held pose per binding, in the same order, because ApplyPose looks both up with the same
    // index.
    for (const Binding& binding : _state.bindings) {
        const Transform& part = *binding.part;
        _fadeFrom.push_back({part.localPosition(), part.localRotation(), part.localScale()});
    }
    _fadeSeconds = seconds;
    _fadeElapsed = 0;
}

void Animator::Advance(float deltaTime) {
    if (_entered == 0) {
        const AnimatorState* initial = _controller ? _controller->defaultState() : nullptr;
        if (!initial || !Enter(initial->name)) return;
    }
    // The animator's speed scales clip and fade, the state's speed only the clip: with a frame of
    // 0.1 s, speed 2 and state speed 0.5, the fade advances 0.2 s and the clip 0.1 s.
    const float step = deltaTime * _speed;
    const bool loops = _state.loop && _state.length > 0;
    const double from = _state.time;
    double to = from + static_cast<double>(step) * _state.speed;
    if (!loops) to = std::min<double>(to, _state.length);
    _state.time = to;
    const bool fresh = _state.fresh;
    _state.fresh = false;

    float blend = 1;
    if (_fadeSeconds > 0) {
        _fadeElapsed += step;
        blend = std::min(1.0f, _fadeElapsed / _fadeSeconds);
    }
    ApplyPose(static_cast<float>(loops ? std::fmod(to, _state.length) : to), blend);
    // Ended before the marks fire, since a handler may start a new cross-fade that this would
    // otherwise wipe out.
    if (blend >= 1) {
        _fadeSeconds = 0;
        _fadeFrom.clear();
    }
    FireEvents(from, to, fresh);
}

void Animator::ApplyPose(float clipTime, float blend) {
    const AnimationClip* clip = _state.clip;
    if (!clip) return;
    for (size_t i = 0; i < _state.bindings.size(); ++i) {
        const Binding& binding = _state.bindings[i];
        Transform* part = binding.part;
        // The part may have been destroyed, or the clip's tracks shortened, since the state was
        // entered.
        if (!part || binding.track >= clip->tracks().size()) continue;
        PartPose pose = AnimationClip::Sample(clip->tracks()[binding.track], clipTime);
        if (blend < 1) {
            const HeldPose& held = _fadeFrom[i];
            if (pose.position) pose.position = glm::mix(held.position, *pose.position, blend);
            if (pose.rotation) pose.rotation = Math::Slerp(held.rotation, *pose.rotation, blend);
            if (pose.scale) pose.scale = glm::mix(held.scale, *pose.scale, blend);
        }
        if (pose.position) part->localPosition(*pose.position);
        if (pose.rotation) part->localRotation(*pose.rotation);
        if (pose.scale) part->localScale(*pose.scale);
    }
}

// Marks whose time in the state, pass by pass, lies in (from, to], or
// [from, to] on the state's first step.
void Animator::FireEvents(double from, double to, bool includeFrom) {
    if (_state.marks.empty()) return;
    const bool loops = _state.loop && _state.length > 0;
    const double length = _state.length;
    // With length 2, a step from 1.5 to 4.5 covers passes 0 to 2: a mark at 0.5 is skipped at 0.5
    // and fires at 2.5 and 4.5.
    const long long firstPass = loops ? static_cast<long long>(std::floor(from / length)) : 0;
    const long long lastPass = loops ? static_cast<long long>(std::floor(to / length)) : 0;
    const uint64_t entered = _entered;
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < _state.marks.size(); ++i) {
            double at = pass * length + _state.marks[i].time;
            if (at > to) break;
            // The end of one step is the start of the next, so leaving out `from` keeps a mark on
            // that boundary from firing twice.
            if (at < from || (at == from && !includeFrom)) continue;
            // A handler may switch the state, which replaces the marks: dispatch a copy.
            const AnimationEvent mark = _state.marks[i];
            Dispatch(mark);
            // A handler that switches state or stops the animator ends this state's marks.
            if (_entered != entered || !isActiveAndEnabled()) return;
        }
    }
}

void Animator::Dispatch(const AnimationEvent& mark) {
    bool handled = false;
    // The call stands left of the || so that every receiver is offered the mark, even after one
    // has handled it.
    for (IAnimationEventReceiver* receiver : sceneObject().GetComponents<IAnimationEventReceiver>())
        handled = receiver->OnAnimationEvent(mark.operation, mark.argument) || handled;
    if (!handled) Log::Warning("Animator on \"" + name() + "\": no receiver for \"" + mark.operation + "\"");
}

}  // namespace Engine
