#pragma once

namespace Engine {

// Real frame time, clamped so that after a stall (a breakpoint, a dragged
// window, a slow load) the game takes one long frame instead of racing to
// catch up.
class FrameClock {
public:
    static constexpr float MaximumDelta = 0.1f;
    explicit FrameClock(double now) : _last(now) {}
    // Seconds since the previous call (or construction), at most MaximumDelta.
    float Tick(double now);

private:
    double _last;
};

}  // namespace Engine
