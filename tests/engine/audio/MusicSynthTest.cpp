#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/mixer/MusicSynth.h"

using Engine::MusicSynth;
using Engine::SoundClip;

namespace {

// Two chords at a low rate: quick to make, with every part playing and a
// melody note ringing over the end of the loop.
MusicSynth Piece() {
    MusicSynth piece;
    piece.tempo = 120;
    piece.sampleRate = 8000;
    piece.chords = {{{0, 4, 7}}, {{-3, 0, 4}}};
    piece.melodyNotes = {{.note = 4, .beats = 3}, {.beats = 4, .rest = true}, {.note = 7, .beats = 1}};
    return piece;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

TEST(MusicSynth, LoopRunsIntoItsOwnStartWithoutAClick) {
    const MusicSynth piece = Piece();
    const SoundClip loop = piece.Make();
    ASSERT_EQ(loop.sampleRate, 8000);
    ASSERT_EQ(loop.samples.size(), 4u * 8000);  // 8 beats at 120 per minute
    EXPECT_NEAR(Peak(loop.samples), piece.peak, 1e-4f);

    // A cut at the seam would jump by about the music's loudness; played
    // round, the step from the last sample to the first is an ordinary one.
    std::vector<float> steps;
    for (std::size_t i = 1; i < loop.samples.size(); ++i)
        steps.push_back(std::abs(loop.samples[i] - loop.samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), usual);
    EXPECT_GT(std::abs(loop.samples.front()), 0.01f);  // the last notes ring on into the start
}

TEST(MusicSynth, OneShotRingsOutToAnExactZero) {
    MusicSynth jingle = Piece();
    jingle.loop = false;
    const SoundClip clip = jingle.Make();
    EXPECT_GT(clip.samples.size(), 4u * 8000);  // its tail follows the last beat
    EXPECT_EQ(clip.samples.front(), 0.0f);
    EXPECT_EQ(clip.samples.back(), 0.0f);
    EXPECT_NEAR(Peak(clip.samples), jingle.peak, 1e-4f);

    EXPECT_TRUE(MusicSynth{}.Make().empty());  // nothing to play, nothing made
}
