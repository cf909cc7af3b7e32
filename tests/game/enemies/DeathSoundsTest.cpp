/*
 * Renders each listed death sound from the shipped content through a mixer and keeps its loudest
 * sample between a floor and a ceiling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/mixer/AudioTypes.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/SoundAsset.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "game/enemies/DeathSounds.h"

namespace {

using Client::Enemies::DeathSounds;

// The bank plays nothing for a name without a file, so a death sound that
// went missing would only be noticed by ear.
TEST(DeathSoundsTest, EachShippedDeathSoundIsHeardAndLeavesHeadroom) {
    Engine::RegisterAudioTypes();
    Engine::World world;
    auto& content = world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/content");
    for (const char* name : {DeathSounds::Ragdoll, DeathSounds::Fire, DeathSounds::BlackHole, DeathSounds::Spiders,
                             DeathSounds::IceShatter}) {
        SCOPED_TRACE(name);
        auto* sound = content.Load<Engine::SoundAsset>(std::string("sounds/") + name + ".json");
        ASSERT_NE(sound, nullptr);
        // A new mixer for each sound, so the tail of one cannot raise the peak of the next.
        Engine::Mixer mixer(48000);
        // A fixed seed makes whatever the sound draws at random the same in every run.
        std::minstd_rand random(1);
        sound->Play(mixer, random);
        std::vector<float> block(480 * Engine::Mixer::Channels);
        float peak = 0;
        // 250 blocks of 480 frames are 120000 frames, or 2.5 s at 48000 a second. The block holds
        // the samples of all channels, so the peak covers each of them.
        for (int i = 0; i < 250; ++i) {
            mixer.render(block.data(), 480);
            for (float sample : block) peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.7f) << "room for the strike's and the element's sounds over it";
    }
}

}  // namespace
