#include "engine/audio/mixer/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/FieldVisitor.h"

namespace Engine {

void SoundSynth::Fields(FieldVisitor& v) {
    v("tone", tone);
    v("toneEnd", toneEnd);
    v("chord", chord);
    v("noise", noise);
    v("brightness", brightness);
    v("attack", attack);
    v("decay", decay);
    v("length", length);
}

SoundClip SoundSynth::Make(int sampleRate, uint32_t seed) const {
    SoundClip clip;
    clip.sampleRate = sampleRate;
    const auto frames = static_cast<std::size_t>(std::clamp(length, 0.0f, 30.0f) * static_cast<float>(sampleRate));
    clip.samples.resize(frames);
    std::minstd_rand random(seed);
    std::uniform_real_distribution<float> white(-1, 1);
    const float noiseMix = std::clamp(noise, 0.0f, 1.0f);
    const float lowPass = std::clamp(brightness, 0.01f, 1.0f);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    std::vector<float> ratios{1.0f};
    ratios.insert(ratios.end(), chord.begin(), chord.end());
    std::vector<double> phases(ratios.size(), 0.0);
    float filtered = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * dt;
        const float along = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 0.0f;
        // Exponential slide sounds even to the ear; a linear one would rush the top.
        const float frequency = tone > 0 && toneEnd > 0 ? tone * std::pow(toneEnd / tone, along) : tone;
        float voiced = 0;
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            phases[p] += 2 * std::numbers::pi * frequency * ratios[p] * dt;
            voiced += static_cast<float>(std::sin(phases[p]));
        }
        voiced /= static_cast<float>(ratios.size());
        filtered += (white(random) - filtered) * lowPass;
        const float envelope = (attack > 0 ? std::min(t / attack, 1.0f) : 1.0f) *
                               std::exp(-std::max(t - attack, 0.0f) / std::max(decay, 0.001f));
        // The last 5 ms fade to zero so no sound ends in a click.
        const float tail = std::min(1.0f, static_cast<float>(frames - 1 - i) / (0.005f * static_cast<float>(sampleRate)));
        clip.samples[i] = ((1 - noiseMix) * voiced + noiseMix * filtered * 2.0f) * envelope * tail * 0.8f;
    }
    for (float& s : clip.samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace Engine
