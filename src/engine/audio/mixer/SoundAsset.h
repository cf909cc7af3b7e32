#pragma once
#include <random>

#include "engine/audio/mixer/MusicSynth.h"
#include "engine/audio/mixer/SoundClip.h"
#include "engine/audio/mixer/SoundSynth.h"
#include "engine/core/Component.h"

namespace Engine {

class Mixer;

// A sound file of the content ({"type": "Engine::SoundAsset", ...}): a
// one-shot made from synth parameters, or a short tune (a jingle) when
// "tune" has chords or notes. The clip is made at its first play and kept.
class SoundAsset : public Asset {
public:
    void Fields(FieldVisitor& v) override;
    void Play(Mixer& mixer, std::minstd_rand& random);
    const SoundClip& clip(int sampleRate);

private:
    SoundSynth _synth;
    MusicSynth _tune;
    float _volume = 1;
    float _pitchVariation = 0.05f;
    SoundClip _clip;
    bool _made = false;
};

}  // namespace Engine
