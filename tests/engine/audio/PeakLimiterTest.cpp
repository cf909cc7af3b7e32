/*
 * Feeds stereo sine blocks through PeakLimiter in place and checks both what comes out and the
 * gain left behind. The limiter carries its gain from one apply call to the next, so the loud test
 * runs consecutive blocks and then quiet ones through the same instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/mixer/PeakLimiter.h"

using Engine::PeakLimiter;

namespace {

constexpr int Rate = 48000;
constexpr std::size_t Block = 512;

// One stereo block of a sine at `level`, continuing from frame `start`.
std::vector<float> Sine(float level, std::size_t start) {
    std::vector<float> block(Block * 2);
    // At 0.05 radians a frame a cycle takes about 126 frames, so each block holds some four cycles
    // and comes close to the full level.
    for (std::size_t f = 0; f < Block; ++f)
        block[f * 2] = block[f * 2 + 1] = level * std::sin(0.05f * static_cast<float>(start + f));
    return block;
}

}  // namespace

TEST(PeakLimiter, LeavesAMixUnderTheCeilingExactlyAsItIs) {
    PeakLimiter limiter(Rate);
    const std::vector<float> quiet = Sine(0.9f, 0);
    std::vector<float> out = quiet;
    limiter.apply(out.data(), Block, 2);
    // Exact equality holds because a gain of one leaves each float unchanged.
    EXPECT_EQ(out, quiet);
    EXPECT_EQ(limiter.gain(), 1);
}

TEST(PeakLimiter, BringsALoudMixUnderTheCeilingAndRecoversOverItsRelease) {
    PeakLimiter limiter(Rate);
    const std::size_t attack = static_cast<std::size_t>(PeakLimiter::AttackSeconds * Rate);
    std::size_t frame = 0;
    for (int b = 0; b < 20; ++b, frame += Block) {
        std::vector<float> out = Sine(2.5f, frame);
        const std::vector<float> in = out;
        limiter.apply(out.data(), Block, 2);
        // The first block is checked from the end of the attack, since the gain is still falling
        // before that; later blocks are checked from frame 0.
        for (std::size_t f = b == 0 ? attack : 0; f < Block; ++f) {
            ASSERT_LE(std::abs(out[f * 2]), PeakLimiter::Ceiling + 1e-6f) << "block " << b << " frame " << f;
            EXPECT_EQ(out[f * 2], out[f * 2 + 1]);
        }
        // Scaled, not bent: within a block the wave keeps its shape.
        if (b > 0) {
            // With one gain g at both frames, each product equals g * in[100] * in[300];
            // cross-multiplying avoids dividing by a sample near zero.
            EXPECT_NEAR(out[100] * in[300], out[300] * in[100], 1e-5f);
        }
    }
    EXPECT_NEAR(limiter.gain(), PeakLimiter::Ceiling / 2.5f, 1e-3f);

    // Quiet again: the gain climbs back to one within the release time.
    const auto releaseBlocks = static_cast<int>(PeakLimiter::ReleaseSeconds * Rate / Block) + 1;
    for (int b = 0; b < releaseBlocks; ++b, frame += Block) {
        std::vector<float> out = Sine(0.3f, frame);
        limiter.apply(out.data(), Block, 2);
    }
    EXPECT_EQ(limiter.gain(), 1);
}
