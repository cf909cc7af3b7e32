#include "engine/audio/mixer/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    // White noise from a xorshift generator: a standard engine's modulo was a
    // fifth of the making.
    uint32_t noiseState = seed ? seed : 1;
    auto white = [&noiseState] {
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return static_cast<float>(static_cast<int32_t>(noiseState)) * (1.0f / 2147483648.0f);
    };
    const float noiseMix = std::clamp(noise, 0.0f, 1.0f);
    const float lowPass = std::clamp(brightness, 0.01f, 1.0f);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    std::vector<float> ratios{1.0f};
    ratios.insert(ratios.end(), chord.begin(), chord.end());
    std::vector<double> phases(ratios.size(), 0.0);
    // The pitch slide and the decay are geometric series, so each sample costs
    // a multiplication instead of a pow and an exp (sounds are made while a
    // level loads, and were most of its time).
    const double slide = tone > 0 && toneEnd > 0 && frames > 1
                             ? std::pow(static_cast<double>(toneEnd) / tone, 1.0 / static_cast<double>(frames - 1))
                             : 1.0;
    const double decaySeconds = std::max(decay, 0.001f);
    const double fall = std::exp(-static_cast<double>(dt) / decaySeconds);
    double frequency = tone;
    double decayed = -1;  // exp(-(t - attack) / decay) once past the attack
    float filtered = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) * dt;
        float voiced = 0;
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            double& phase = phases[p];
            phase += 2 * std::numbers::pi * frequency * ratios[p] * dt;
            // Kept within one turn, the phase stays exact as a float.
            if (phase >= std::numbers::pi)
                phase -= 2 * std::numbers::pi * std::floor((phase + std::numbers::pi) / (2 * std::numbers::pi));
            voiced += std::sin(static_cast<float>(phase));
        }
        frequency *= slide;
        voiced /= static_cast<float>(ratios.size());
        filtered += (white() - filtered) * lowPass;
        float envelope = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
        if (t > attack) {
            decayed = decayed < 0 ? std::exp(-(t - attack) / decaySeconds) : decayed * fall;
            envelope *= static_cast<float>(decayed);
        }
        // The last 5 ms fade to zero so no sound ends in a click.
        const float tail = std::min(1.0f, static_cast<float>(frames - 1 - i) / (0.005f * static_cast<float>(sampleRate)));
        clip.samples[i] = ((1 - noiseMix) * voiced + noiseMix * filtered * 2.0f) * envelope * tail * 0.8f;
    }
    for (float& s : clip.samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace Engine
