#pragma once
#include <random>

#include "engine/audio/mixer/SoundClip.h"
#include "engine/audio/mixer/SoundCue.h"
#include "engine/audio/mixer/SoundSynth.h"
#include "engine/core/Component.h"

namespace Engine {

// A sound carried by an object (an effect, a weapon, a button): made from its
// synth parameters when woken, played through the world's mixer by Play().
class SoundEmitter : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Play();

    const SoundClip& clip() const { return _clip; }

private:
    SoundSynth _synth;
    float _volume = 1;
    float _pitchVariation = 0.08f;
    SoundClip _clip;
    std::minstd_rand _random;
};

}  // namespace Engine
