#pragma once
#include "engine/core/TypeInfo.h"

class IInjector;

namespace Quarn {

// A plain part of a character, driven by its owning component: the owner
// wakes it once with its injector, switches it on and off by writing
// `enabled` (which calls Enter or Exit) and calls Run from its own per-frame
// step. The engine never calls it. Serializable, so an owner's field typed
// std::unique_ptr<Behaviour> holds the subclass the data names.
class Behaviour : public Engine::Serializable {
public:
    // One-time wiring, before the first switch; resolve links and channels here.
    virtual void Awake(IInjector& injector);

    bool enabled() const { return _enabled; }
    // A new value calls Enter (true) or Exit (false) first, then is stored:
    // inside those calls `enabled` still reads the old value.
    void enabled(bool value);
    // Calls Update while on.
    void Run();

protected:
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}

private:
    bool _enabled = false;  // not authored
};

}  // namespace Quarn
