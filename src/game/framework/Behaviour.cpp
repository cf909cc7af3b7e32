/*
 * Runs Update only while switched on; writing the current value again calls neither Enter nor
 * Exit.
 */
#include "game/framework/Behaviour.h"

namespace Quarn {

void Behaviour::Awake(IInjector&) {}

void Behaviour::enabled(bool value) {
    if (value == _enabled) return;
    if (value) Enter();
    else Exit();
    _enabled = value;
}

void Behaviour::Run() {
    if (_enabled) Update();
}

}  // namespace Quarn
