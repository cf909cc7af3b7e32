#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Transform& Component::transform() const { return _owner->transform(); }
World& Component::world() const { return _owner->world(); }
const std::string& Component::name() const { return _owner->name(); }
void Component::name(std::string value) { _owner->name(std::move(value)); }

void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_owner && _owner->live()) world().RefreshState(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(this, life(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

void Component::Delay(std::function<void()> call, float seconds) {
    world().AddDelayedCall(*this, std::move(call), seconds);
}

void Component::CancelInvoke() { world().CancelDelayedCalls(*this); }

namespace Detail {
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
