#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/sdl/SdlAudioDevice.h"

// A machine without a usable audio driver must run on, silent.
TEST(SdlAudioDevice, StaysClosedWithoutADriver) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::Mixer mixer;
    const Engine::SoundClip clip{std::vector<float>(10, 0.5f), 48000};
    {
        Engine::SdlAudioDevice device(mixer);
        EXPECT_FALSE(device.open());
        mixer.play(clip);  // queued, never pulled: harmless
    }
    Engine::SdlAudioDevice again(mixer);  // and opening twice after a failure is fine too
    EXPECT_FALSE(again.open());
    unsetenv("SDL_AUDIODRIVER");
}
