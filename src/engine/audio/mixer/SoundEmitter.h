#pragma once
#include <random>

#include "engine/audio/mixer/SoundClip.h"
#include "engine/audio/mixer/SoundCue.h"
#include "engine/audio/mixer/SoundSynth.h"
#include "engine/core/Component.h"

namespace Engine {

// A sound carried by an object (an effect, a weapon, a button): made from its
// synth parameters once per world for each sound, played through the world's
// mixer by Play(). While no output listens (a headless run) nothing is made:
// the clip waits for its first request, or for a play that is heard.
class SoundEmitter : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Play();

    // The world's clip of this sound, made at the first request.
    const SoundClip& clip();

private:
    SoundSynth _synth;
    float _volume = 1;
    float _pitchVariation = 0.08f;
    const SoundClip* _clip = nullptr;  // the world's, shared by every emitter of the same sound; null until needed
    std::minstd_rand _random;
};

}  // namespace Engine
