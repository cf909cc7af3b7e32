/*
 * Turns absolute clock readings into frame times between 0 and MaximumDelta seconds.
 */
#include "engine/app/FrameClock.h"

#include <algorithm>

namespace Engine {

float FrameClock::Tick(double now) {
    double delta = now - _last;
    _last = now;
    return static_cast<float>(std::clamp(delta, 0.0, double(MaximumDelta)));
}

}  // namespace Engine
