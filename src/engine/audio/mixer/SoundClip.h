#pragma once
#include <vector>

namespace Engine {

// A mono sound held in memory as float samples in [-1, 1].
struct SoundClip {
    std::vector<float> samples;
    int sampleRate = 48000;

    bool empty() const { return samples.empty(); }
};

}  // namespace Engine
