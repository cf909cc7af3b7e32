/*
 * Renders short synthetic sounds at 8000 samples a second and checks the samples themselves: their
 * number, finite values, a peak within bounds, a faded end and a tone that slides in pitch. Pitch
 * is measured by counting sign changes, so the checks need no spectrum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer/SoundSynth.h"

using Engine::SoundSynth;

namespace {

// A tone changes sign twice per cycle, so f Hz gives about 2 * f * seconds. Zero counts as
// positive, so touching zero from above adds nothing.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
    return count;
}

}  // namespace

TEST(SoundSynth, MakesBoundedClicklessSounds) {
    const std::vector<SoundSynth> cases = {
        {.tone = 180, .toneEnd = 70, .noise = 0.7f, .brightness = 0.25f, .decay = 0.22f, .length = 0.7f},
        {.tone = 150, .toneEnd = 75, .chord = {1.5f, 2.0f}, .noise = 0.35f, .attack = 0.01f, .length = 1},
        {.tone = 0, .toneEnd = 0, .noise = 1, .brightness = 1, .attack = 0, .decay = 5, .length = 0.2f},
        {.tone = 440, .toneEnd = 440, .attack = 0, .decay = 100, .length = 0.3f},  // loud, flat, no attack
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto clip = cases[c].Make(8000);
        ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(cases[c].length * 8000)) << c;
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s)) << c;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f) << c;
        EXPECT_GT(peak, 0.1f) << c;                        // audible
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f) << c;  // fades out, no click at the end
    }
}

TEST(SoundSynth, ToneSlidesFromStartToEnd) {
    const SoundSynth falling{.tone = 800, .toneEnd = 200, .attack = 0, .decay = 100, .length = 1};
    const auto clip = falling.Make(8000);
    // 800 Hz crosses zero about 160 times in 0.1 s, 200 Hz about 40 times.
    EXPECT_NEAR(ZeroCrossings(clip.samples, 0, 800), 150, 20);
    // Samples 7200 to 8000 are the last tenth of a second, where the slide is still slightly above
    // 200 Hz; hence 42 rather than 40.
    EXPECT_NEAR(ZeroCrossings(clip.samples, 7200, 8000), 42, 10);

    EXPECT_TRUE(SoundSynth{.length = 0}.Make(8000).empty());
    // A negative length must yield no samples rather than become a huge unsigned count.
    EXPECT_EQ(SoundSynth{.length = -3}.Make(8000).samples.size(), 0u);
}
