/*
 * Caches synthesised clips under a key of the synth's seven single values followed by its chord,
 * so equal parameters share one clip. A new key starts with a null pointer, which triggers the
 * synthesis.
 */
#include "engine/audio/mixer/AudioSystem.h"

#include "engine/audio/mixer/SoundSynth.h"

namespace Engine {

const SoundClip& AudioSystem::Clip(const SoundSynth& synth) {
    std::vector<float> key = {synth.tone,   synth.toneEnd, synth.noise, synth.brightness,
                              synth.attack, synth.decay,   synth.length};
    key.insert(key.end(), synth.chord.begin(), synth.chord.end());
    std::unique_ptr<SoundClip>& clip = _clips[std::move(key)];
    if (!clip) clip = std::make_unique<SoundClip>(synth.Make(_mixer.sampleRate()));
    return *clip;
}

}  // namespace Engine
