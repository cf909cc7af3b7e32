#include <gtest/gtest.h>

#include "engine/app/FrameClock.h"

namespace {

using Engine::FrameClock;

// Real time between calls, clamped: a stall (a hidden tab, a breakpoint) is
// one long frame, and a clock going backwards is no time at all.
TEST(FrameClockTest, DeltaIsTheRealTimeClampedToTheMaximum) {
    FrameClock clock(10.0);
    EXPECT_FLOAT_EQ(clock.Tick(10.016), 0.016f);
    EXPECT_FLOAT_EQ(clock.Tick(10.016), 0.0f);
    EXPECT_FLOAT_EQ(clock.Tick(70.0), FrameClock::MaximumDelta);
    EXPECT_FLOAT_EQ(clock.Tick(69.0), 0.0f);
    EXPECT_FLOAT_EQ(clock.Tick(69.05), 0.05f) << "counts from the last reading, even a backward one";
}

}  // namespace
