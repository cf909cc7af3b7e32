#pragma once
#include <cstddef>

namespace Engine {

// Keeps a mix under a ceiling without the harsh sound of clipped samples:
// when a block's loudest sample would pass the ceiling the gain falls to
// what that sample needs within a millisecond, and it recovers over the
// release time once the mix is quieter. A mix that never passes the
// ceiling is left exactly as it is.
class PeakLimiter {
public:
    static constexpr float Ceiling = 0.95f;
    static constexpr float AttackSeconds = 0.001f;
    static constexpr float ReleaseSeconds = 0.25f;

    explicit PeakLimiter(int sampleRate);

    // Scales `frames` interleaved frames of `channels` samples in place.
    void apply(float* samples, std::size_t frames, int channels);
    float gain() const { return _gain; }

private:
    std::size_t _attackFrames;
    float _releaseStep;
    float _gain = 1;
};

}  // namespace Engine
