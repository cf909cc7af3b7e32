#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/SoundCue.h"

using Engine::Mixer;
using Engine::SoundClip;

namespace {

constexpr int Rate = 1000;

SoundClip Constant(float value, std::size_t length) { return {std::vector<float>(length, value), Rate}; }

// Renders frames and returns the left channel (the mixer writes mono to both).
std::vector<float> Render(Mixer& mixer, std::size_t frames) {
    std::vector<float> stereo(frames * Mixer::Channels);
    mixer.render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(stereo[f * 2], stereo[f * 2 + 1]);
        left[f] = stereo[f * 2];
    }
    return left;
}

}  // namespace

TEST(Mixer, SumsVoicesAndLimitsLoudSumsToTheCeiling) {
    struct Case {
        std::vector<float> levels;
        float expected;
    };
    const std::vector<Case> cases = {
        {{0.25f, 0.5f}, 0.75f},
        {{0.7f, 0.7f}, Engine::PeakLimiter::Ceiling},
        {{-0.8f, -0.6f}, -Engine::PeakLimiter::Ceiling},
        {{0.9f, -0.4f, 0.3f}, 0.8f},
    };
    for (const Case& c : cases) {
        std::vector<SoundClip> clips;
        for (float level : c.levels)
            clips.push_back(Constant(level, 100));
        Mixer mixer(Rate, 8);
        for (const SoundClip& clip : clips)
            mixer.play(clip);
        const auto out = Render(mixer, 10);
        for (float s : out)
            EXPECT_FLOAT_EQ(s, c.expected) << "levels " << c.levels.size();
    }
}

TEST(Mixer, VolumeScalesAndZeroIsSilent) {
    const SoundClip clip = Constant(0.8f, 100);
    Mixer mixer(Rate, 4);
    mixer.play(clip, 0.5f);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.4f);

    Mixer muted(Rate, 4);
    muted.play(clip, 0.0f);
    for (float s : Render(muted, 50))
        EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(muted.activeVoices(), 0u);

    Mixer soundOff(Rate, 4);
    soundOff.setGains(0, 1);
    soundOff.play(clip);
    for (float s : Render(soundOff, 50))
        EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, FinishedSoundFreesItsVoice) {
    const SoundClip shortClip = Constant(0.5f, 30);
    Mixer mixer(Rate, 2);
    mixer.play(shortClip);
    const auto first = Render(mixer, 20);
    EXPECT_EQ(mixer.activeVoices(), 1u);
    EXPECT_FLOAT_EQ(first[19], 0.5f);
    const auto second = Render(mixer, 20);
    EXPECT_FLOAT_EQ(second[9], 0.5f);
    EXPECT_EQ(second[10], 0.0f);  // the clip ended after 30 frames
    EXPECT_EQ(mixer.activeVoices(), 0u);
}

TEST(Mixer, FullMixerStealsTheOldestVoice) {
    // Distinct levels tell which voices are still sounding.
    const SoundClip a = Constant(0.001f, 1000), b = Constant(0.01f, 1000), c = Constant(0.1f, 1000);
    Mixer mixer(Rate, 2);
    mixer.play(a);
    Render(mixer, 1);
    mixer.play(b);
    Render(mixer, 1);
    mixer.play(c);  // no voice free: a, the oldest, gives way
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.11f);
    mixer.play(a);  // now b is the oldest
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.101f);
    EXPECT_EQ(mixer.activeVoices(), 2u);
}

TEST(Mixer, PitchChangesSpeed) {
    const SoundClip clip = Constant(0.5f, 100);
    Mixer mixer(Rate, 1);
    mixer.play(clip, 1, 2);  // twice as fast: ends after 50 frames
    const auto out = Render(mixer, 60);
    EXPECT_FLOAT_EQ(out[49], 0.5f);
    EXPECT_EQ(out[50], 0.0f);

    Engine::SoundCue cue{.clip = &clip, .volume = 1, .pitchVariation = 0.2f};
    std::minstd_rand random(7);
    float low = 2, high = 0;
    for (int i = 0; i < 200; ++i) {
        const float pitch = cue.drawPitch(random);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.9f);  // the spread is used, not a constant
    EXPECT_GT(high, 1.1f);
}

TEST(Mixer, MusicLoopsAndCrossFades) {
    // A ramp 0..0.9 shows where in the loop playback is.
    SoundClip ramp{{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, Rate};
    Mixer mixer(Rate, 1);
    mixer.playMusic(ramp, 1, 0);
    const auto looped = Render(mixer, 25);
    EXPECT_FLOAT_EQ(looped[9], 0.9f);
    EXPECT_FLOAT_EQ(looped[10], 0.0f);
    EXPECT_FLOAT_EQ(looped[24], 0.4f);

    // Asking for the same music again does not restart it.
    mixer.playMusic(ramp, 1, 0);
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f);

    // A new track fades in over 0.1 s (100 frames) while the old one fades out:
    // the sum of two constant tracks stays level and the old one is gone after.
    const SoundClip oldTrack = Constant(0.4f, 50), newTrack = Constant(0.4f, 70);
    Mixer fading(Rate, 1);
    fading.playMusic(oldTrack, 1, 0);
    Render(fading, 10);
    fading.playMusic(newTrack, 1, 0.1f);
    const auto during = Render(fading, 100);
    for (float s : during)
        EXPECT_NEAR(s, 0.4f, 1e-3f);
    fading.stopMusic(0.05f);
    const auto stopping = Render(fading, 60);
    EXPECT_NEAR(stopping[0], 0.4f, 0.01f);
    EXPECT_NEAR(stopping[25], 0.2f, 0.01f);
    EXPECT_EQ(stopping[55], 0.0f);

    Mixer musicOff(Rate, 1);
    musicOff.setGains(1, 0);
    musicOff.playMusic(oldTrack, 1, 0);
    for (float s : Render(musicOff, 20))
        EXPECT_EQ(s, 0.0f);
}

namespace {
// Largest change between neighbouring samples: a click shows as a jump.
float LargestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}
}  // namespace

TEST(Mixer, MusicSwitchedBackMidFadeTurnsRoundWithoutAJump) {
    // Lobby to run and straight back: the first track, half faded out, fades
    // in again from where it is instead of restarting silent.
    const SoundClip lobby = Constant(0.4f, 64), run = Constant(-0.4f, 64), win = Constant(0.2f, 64);
    Mixer mixer(Rate, 1);
    mixer.playMusic(lobby, 1, 0);
    std::vector<float> heard = Render(mixer, 10);
    mixer.playMusic(run, 1, 0.1f);
    for (float s : Render(mixer, 50))
        heard.push_back(s);
    mixer.playMusic(lobby, 1, 0.1f);
    for (float s : Render(mixer, 150))
        heard.push_back(s);
    EXPECT_LT(LargestStep(heard), 0.02f);  // each frame of a 0.1 s fade moves a track by 0.004
    EXPECT_NEAR(heard.back(), 0.4f, 1e-4f);

    // A third track while one is still leaving: the quieter of the two gives way.
    mixer.playMusic(run, 1, 0.1f);
    heard = Render(mixer, 30);
    mixer.playMusic(win, 1, 0.1f);
    for (float s : Render(mixer, 150))
        heard.push_back(s);
    EXPECT_LT(LargestStep(heard), 0.2f);
    EXPECT_NEAR(heard.back(), 0.2f, 1e-4f);
}

TEST(Mixer, GainsGlideWhileSomethingSounds) {
    // Together 0.8: under the limiter's ceiling, so only the gains move the level.
    const SoundClip music = Constant(0.4f, 100), shot = Constant(0.4f, 1000);
    Mixer mixer(Rate, 2);
    mixer.playMusic(music, 1, 0);
    mixer.play(shot);
    Render(mixer, 5);
    mixer.setGains(0, 0);  // both toggles off mid-sound
    const auto muting = Render(mixer, 40);
    EXPECT_GT(muting[0], 0.7f);
    EXPECT_LT(LargestStep(muting), 0.05f);  // 20 frames of glide for a level of 0.8
    EXPECT_EQ(muting[25], 0.0f);
    mixer.setGains(1, 1);
    const auto back = Render(mixer, 40);
    EXPECT_LT(back[0], 0.1f);
    EXPECT_NEAR(back[30], 0.8f, 1e-5f);
}

TEST(Mixer, RenderDoesNotAllocate) {
    const SoundClip clip = Constant(0.3f, 500), music = Constant(0.2f, 300);
    Mixer mixer(Rate, 4);
    std::vector<float> out(256 * Mixer::Channels);
    const std::size_t before = g_allocations.load();
    for (int i = 0; i < 6; ++i)
        mixer.play(clip, 1, 1.3f);  // more plays than voices: stealing too
    mixer.playMusic(music, 1, 0.05f);
    mixer.render(out.data(), 256);
    mixer.playMusic(clip, 1, 0.05f);
    mixer.stopMusic(0.01f);
    mixer.setGains(0.5f, 0.5f);
    mixer.render(out.data(), 256);
    EXPECT_EQ(g_allocations.load(), before);
}
