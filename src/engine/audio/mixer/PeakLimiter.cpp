/*
 * Scans a block for its loudest sample before scaling any of it, and carries the gain from one
 * block to the next, so the blocks of a stream must come in order.
 */
#include "engine/audio/mixer/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PeakLimiter::PeakLimiter(int sampleRate)
    : _attackFrames(std::max<std::size_t>(1, static_cast<std::size_t>(AttackSeconds * static_cast<float>(sampleRate)))),
      _releaseStep(1 / (ReleaseSeconds * static_cast<float>(std::max(sampleRate, 1)))) {}

void PeakLimiter::apply(float* samples, std::size_t frames, int channels) {
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    float peak = 0;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    // A silent block takes the 1.0 branch, which also avoids dividing by zero.
    const float needed = peak > Ceiling ? Ceiling / peak : 1.0f;
    if (needed >= 1 && _gain >= 1)
        return;
    const float from = _gain;
    // A peak of 1.9 needs a gain of 0.5; at 48000 Hz the fall takes 48 frames, or the whole block
    // if that is shorter, so it ends exactly at needed.
    const std::size_t ramp = needed < from ? std::min(_attackFrames, frames) : 0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (f < ramp)
            _gain = from + (needed - from) * static_cast<float>(f + 1) / static_cast<float>(ramp);
        else
            _gain = std::min({_gain + _releaseStep, needed, 1.0f});
        for (int c = 0; c < channels; ++c)
            samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= _gain;
    }
}

}  // namespace Engine
