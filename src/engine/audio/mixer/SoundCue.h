#pragma once
#include <random>

#include "engine/audio/mixer/SoundClip.h"

namespace Engine {

class Mixer;

// How one kind of sound is played: its clip, loudness and how far each play's
// pitch may stray (0.1 = up to 10% higher or lower), so repeated shots and hits
// do not sound machine-made.
struct SoundCue {
    const SoundClip* clip = nullptr;
    float volume = 1;
    float pitchVariation = 0;

    // The pitch of one play, drawn from random.
    float drawPitch(std::minstd_rand& random) const;
    void play(Mixer& mixer, std::minstd_rand& random) const;
};

}  // namespace Engine
