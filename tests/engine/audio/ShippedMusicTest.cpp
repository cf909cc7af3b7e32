/*
 * Loads the game's two music loops through Content and checks their length, loudness and seam,
 * then plays one into the other through a Mixer and inspects the recorded left channel. Clicks are
 * judged against the music itself: Steps gives the changes between neighbouring samples, and
 * Quantile tells how large an ordinary one is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/mixer/AudioTypes.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/MusicAsset.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"

namespace {

float Quantile(std::vector<float> values, double q) {
    auto at = values.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * q);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

std::vector<float> Steps(const std::vector<float>& samples) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    return steps;
}

// The lobby's and the run's loops as the game ships them.
class ShippedMusicTest : public ::testing::Test {
protected:
    // Runs once, ahead of the suite's tests, so the audio types are registered before Load asks
    // Content for a MusicAsset.
    static void SetUpTestSuite() { Engine::RegisterAudioTypes(); }
    Engine::World world;
    Engine::MusicAsset* Load(const std::string& name) {
        auto& content = world.System<Engine::Content>();
        content.Open(SPELLPATH_SOURCE_DIR "/content");
        return content.Load<Engine::MusicAsset>("sounds/" + name + ".json");
    }
};

TEST_F(ShippedMusicTest, LoopsAreShortCalmAndSeamless) {
    for (const char* name : {"music-lobby", "music-run"}) {
        SCOPED_TRACE(name);
        Engine::MusicAsset* music = Load(name);
        ASSERT_NE(music, nullptr);
        const Engine::SoundClip& loop = music->clip();
        const double seconds = static_cast<double>(loop.samples.size()) / loop.sampleRate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 16.0);
        const float peak = Quantile(loop.samples, 1.0);
        EXPECT_GT(peak * music->volume(), 0.2f);  // heard, and leaves room for the game's sounds
        EXPECT_LT(peak * music->volume(), 0.6f);
        // Steps leaves out the jump from the last sample back to the first, so that one is
        // measured here and must be no larger than the 99th percentile.
        EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), Quantile(Steps(loop.samples), 0.99));
    }
}

TEST_F(ShippedMusicTest, LobbyToRunCrossFadesWithoutAClickOrAHole) {
    const Engine::SoundClip& lobby = Load("music-lobby")->clip();
    const Engine::SoundClip& run = Load("music-run")->clip();
    Engine::Mixer mixer(48000);
    std::vector<float> heard;
    auto render = [&](double seconds) {
        std::vector<float> block(480 * Engine::Mixer::Channels);
        // Each block is 480 frames, 10 ms at 48000, so render(2) makes 200 blocks and appends
        // 96000 samples.
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            mixer.render(block.data(), 480);
            for (std::size_t f = 0; f < 480; ++f)
                heard.push_back(block[f * 2]);
        }
    };
    mixer.playMusic(lobby, 1, 0);
    render(2);
    mixer.playMusic(run, 1, 1.5f);
    // Covers the 1.5 s fade and as much again of the run's loop alone.
    render(3);
    // No step across the switch stands out from the music's own steps.
    EXPECT_LE(Quantile(Steps(heard), 1.0), 2 * Quantile(Steps(heard), 0.999));
    // And the middle of the fade is not a gap: every tenth of a second keeps sounding.
    for (std::size_t at = 48000 * 2; at + 4800 <= heard.size(); at += 4800) {
        double sum = 0;
        for (std::size_t i = at; i < at + 4800; ++i)
            sum += static_cast<double>(heard[i]) * heard[i];
        // The root mean square of 4800 samples, so a brief zero crossing does not count as
        // silence; the 3 s after the switch give 30 such windows.
        EXPECT_GT(std::sqrt(sum / 4800), 0.02) << "at " << static_cast<double>(at) / 48000 << " s";
    }
}

}  // namespace
