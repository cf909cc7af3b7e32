#pragma once
#include <random>

#include "engine/audio/mixer/SoundClip.h"
#include "engine/audio/mixer/SoundCue.h"
#include "engine/audio/mixer/SoundSynth.h"
#include "engine/core/Component.h"

namespace Engine {

// A sound carried by an object (an effect, a weapon, a button): made from its
// synth parameters when woken (once per world for each sound), played through the world's mixer by Play().
class SoundEmitter : public Component {
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Play();

    // Empty until woken.
    const SoundClip& clip() const;

private:
    SoundSynth _synth;
    float _volume = 1;
    float _pitchVariation = 0.08f;
    const SoundClip* _clip = nullptr;  // the world's, shared by every emitter of the same sound
    std::minstd_rand _random;
};

}  // namespace Engine
