#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/mixer/SoundClip.h"

namespace Engine {

class FieldVisitor;

// A short sound described by parameters and made at load: a tone (its pitch
// sliding from tone to toneEnd, with extra partials at the ratios of chord)
// blended with low-passed noise, shaped by an attack and an exponential
// decay. Soft envelopes and filtered noise keep it from sounding like a beep.
struct SoundSynth {
    float tone = 440;        // Hz at the start; 0 = noise only
    float toneEnd = 440;     // Hz at the end of the sound
    std::vector<float> chord{};  // extra partials as ratios of the tone (1.5 = a fifth)
    float noise = 0;         // 0 = pure tone .. 1 = noise only
    float brightness = 0.3f; // low-pass of the noise: 0 dull .. 1 raw
    float attack = 0.005f;   // seconds to full level
    float decay = 0.25f;     // seconds to fall to about 1/e after the attack
    float length = 0.5f;     // seconds

    void Fields(FieldVisitor& v);
    SoundClip Make(int sampleRate, uint32_t seed = 1) const;
};

}  // namespace Engine
