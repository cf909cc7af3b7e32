#pragma once
#include "engine/audio/mixer/Mixer.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

// The world's mixer. Game code plays through mixer(); only a windowed run
// attaches an audio device to it, so headless runs mix nothing and stay silent.
class AudioSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Audio;
    explicit AudioSystem(World& world) : WorldSystem(world) {}
    Mixer& mixer() { return _mixer; }

private:
    Mixer _mixer;
};

}  // namespace Engine
