#include "engine/audio/mixer/SoundCue.h"

#include <algorithm>

#include "engine/audio/mixer/Mixer.h"

namespace Engine {

float SoundCue::drawPitch(std::minstd_rand& random) const {
    // The 0.9 limit keeps the pitch at 0.1 or above, so it cannot reach zero or turn negative.
    const float spread = std::clamp(pitchVariation, 0.0f, 0.9f);
    // No variation draws nothing, leaving the random sequence where it was.
    if (spread == 0)
        return 1;
    std::uniform_real_distribution<float> offset(-spread, spread);
    return 1 + offset(random);
}

void SoundCue::play(Mixer& mixer, std::minstd_rand& random) const {
    if (clip)
        mixer.play(*clip, volume, drawPitch(random));
}

}  // namespace Engine
