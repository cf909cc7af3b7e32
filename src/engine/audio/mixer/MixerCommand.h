#pragma once

namespace Engine {

struct SoundClip;

// One request from the game thread to the audio thread. Plain data, so the
// queue that carries it never allocates.
struct MixerCommand {
    enum class Kind { Play, PlayMusic, StopMusic, SetGains };
    Kind kind = Kind::Play;
    const SoundClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    float fadeSeconds = 0;
    float soundGain = 1;
    float musicGain = 1;
};

}  // namespace Engine
