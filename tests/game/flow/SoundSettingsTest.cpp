/*
 * Checks that the sound and music switches persist in a preference file that also holds other
 * keys. Each test fills a file in a temporary folder, opens it as a world's preferences and reads
 * the switches through that world's SoundSettings. The first test repeats this with a second
 * world, so what it reads there has to come through the file, and then follows the music switch on
 * into the mixer.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "game/flow/SoundSettings.h"
#include "support/TempFolder.h"

namespace Client {
namespace {

// The sound switches share the store with the game's own keys.
class SoundSettingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";

    // The store is closed again before a world opens the same file. A failed save ends only this
    // helper, because ASSERT returns from the function it stands in and the test goes on.
    void Store(const std::function<void(Engine::PreferenceStore&)>& fill) {
        Engine::PreferenceStore store(file);
        fill(store);
        ASSERT_TRUE(store.Save());
    }
};

TEST_F(SoundSettingsTest, TogglesKeepTheGamesKeysByteForByte) {
    Store([](Engine::PreferenceStore& store) {
        store.SetInt("Money", 1234);
        store.SetInt("LevelIndex", 7);
        store.SetString("Skill.fireball", R"({"level":2,"isOpen":true})");
        store.SetString("settings", "a key of the game's that only looks like ours");
    });
    // Taken before any world touches the file, so the final comparison covers key order and
    // formatting as well as values.
    const std::string before = TempFolder::Read(file);
    {
        Engine::World world;
        Engine::Preferences::Open(world, file);
        SoundSettings& settings = world.System<SoundSettings>();
        EXPECT_TRUE(settings.sound());
        EXPECT_TRUE(settings.music());
        settings.music(false);
        settings.sound(false);
        // Sound ends where it began and music stays off, so the next world must find the last
        // value of each switch.
        settings.sound(true);
    }
    Engine::World again;
    Engine::PreferenceStore& store = Engine::Preferences::Open(again, file);
    const SoundSettings& settings = again.System<SoundSettings>();
    EXPECT_TRUE(settings.sound());
    EXPECT_FALSE(settings.music());
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(SoundSettings::MusicKey, -1), 0);

    // Music off silences the mixer's music from the first read on.
    Engine::Mixer& mixer = again.System<Engine::AudioSystem>().mixer();
    // Each sample is 0.5, so music that got through would show as a non-zero output.
    const Engine::SoundClip tone{std::vector<float>(64, 0.5f), mixer.sampleRate()};
    mixer.playMusic(tone, 1, 0);
    std::vector<float> out(128 * Engine::Mixer::Channels);
    mixer.render(out.data(), 128);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);

    // Without our two keys the file is the game's, exactly as it was.
    store.DeleteKey(SoundSettings::SoundKey);
    store.DeleteKey(SoundSettings::MusicKey);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TempFolder::Read(file), before);
}

TEST_F(SoundSettingsTest, ABadStoredValueIsOnWithAWarning) {
    Store([](Engine::PreferenceStore& store) {
        store.SetString(SoundSettings::SoundKey, "off");
        // An integer, but neither 0 nor 1; the other key holds the wrong type altogether. Both
        // must read as on, with one warning each.
        store.SetInt(SoundSettings::MusicKey, 7);
    });
    // Capturing starts before the world opens the file, so a warning counts whether it comes on
    // opening or on first reading.
    Engine::Log::Capture log;
    Engine::World world;
    Engine::Preferences::Open(world, file);
    const SoundSettings& settings = world.System<SoundSettings>();
    EXPECT_TRUE(settings.sound());
    EXPECT_TRUE(settings.music());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(SoundSettings::SoundKey));
    EXPECT_TRUE(log.Contains(SoundSettings::MusicKey));
}

}  // namespace
}  // namespace Client
