#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/SoundClip.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

struct SoundSynth;

// The world's mixer. Game code plays through mixer(); only a windowed run
// attaches an audio device to it, so headless runs mix nothing and stay silent.
class AudioSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Audio;
    explicit AudioSystem(World& world) : WorldSystem(world) {}
    Mixer& mixer() { return _mixer; }
    // The clip of `synth` at the mixer's rate, made on its first request and
    // kept as long as the world: copies of one object share it, and it
    // outlives every voice that plays it, whatever becomes of the emitter.
    const SoundClip& Clip(const SoundSynth& synth);

private:
    std::map<std::vector<float>, std::unique_ptr<SoundClip>> _clips;  // by the synth's parameters
    Mixer _mixer;  // after the clips, so it goes first
};

}  // namespace Engine
