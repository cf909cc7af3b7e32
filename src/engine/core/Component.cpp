/*
 * Passes most of a component's requests on to its scene object or world and runs its life-cycle
 * calls with their state flags. BindOwner has to come first, because the forwarding calls
 * dereference the owner pointer without a check. The Run functions set their flag before calling
 * the script through Guarded, so a script that throws still counts as having been through that
 * step.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Transform& Component::transform() const { return _owner->transform(); }
World& Component::world() const { return _owner->world(); }
const std::string& Component::name() const { return _owner->name(); }
void Component::name(std::string value) { _owner->name(std::move(value)); }

// Before an owner is bound, or while it is not live, only the flag changes; on a live object the
// world is asked to refresh the component's state.
void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_owner && _owner->live()) world().RefreshState(*this, CoreKey{});
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(this, life(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

void Component::Delay(std::function<void()> call, float seconds) {
    world().AddDelayedCall(*this, std::move(call), seconds, CoreKey{});
}

void Component::CancelInvoke() { world().CancelDelayedCalls(*this, CoreKey{}); }

void Component::BindOwner(SceneObject& owner, const TypeInfo& type, CoreKey) {
    _owner = &owner;
    _type = &type;
}

using Detail::Guarded;

void Component::RunAwake(CoreKey) {
    _awoken = true;
    Guarded(*this, "Awake", [this] { Awake(); });
}

void Component::RunEnable(CoreKey) {
    _enabledState = true;
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable(CoreKey) {
    _enabledState = false;
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunStart(CoreKey) {
    _started = true;
    Guarded(*this, "Start", [this] { Start(); });
}

// The second flag makes a repeated call harmless, so OnDestroy cannot run twice even if it throws.
void Component::RunDestroy(CoreKey) {
    if (!_awoken || _destroyedCalled) return;
    _destroyedCalled = true;
    Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
}

bool Component::QueueDestroy(CoreKey) {
    if (_destroyQueued) return false;
    _destroyQueued = true;
    return true;
}

namespace Detail {
// Must be called from inside a catch block: the bare rethrow recovers the current exception to
// read its text, and with none in flight it would terminate the program.
void ReportFailure(const Component& component, const char* call) noexcept {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    Log::Error(component.type().name + " on \"" + component.name() + "\": " + call + " failed: " + what);
}
}  // namespace Detail

}  // namespace Engine
