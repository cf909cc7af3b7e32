/*
 * Offers the windowed run, with optional sound, through a constant table that the host finds by
 * one exported function. The entry has C linkage so that its name can be looked up unmangled.
 */
#include "engine/app/sdl/WindowModule.h"

#include <optional>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/audio/sdl/SdlAudioDevice.h"

namespace Engine {

namespace {
int RunWithSound(World& world, const WindowOptions& options, Mixer* sound) {
    std::optional<SdlAudioDevice> audio;
    // Without a mixer no device is made; otherwise the device object lasts until the run has
    // returned.
    if (sound) audio.emplace(*sound);
    return RunWindowed(world, options);
}

constexpr WindowModule kModule{WindowModule::CurrentVersion, &RunWithSound};
}  // namespace

}  // namespace Engine

extern "C" const Engine::WindowModule* EngineWindowModule() { return &Engine::kModule; }
