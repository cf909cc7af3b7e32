#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/mixer/MixerQueue.h"
#include "engine/audio/mixer/SoundClip.h"

namespace Engine {

// Mixes a fixed number of sound voices and one looping music track into
// interleaved stereo floats. The game thread calls play/playMusic/...; they
// only queue a command. render() runs on the audio thread (or a test): it
// drains the queue and mixes without locking or allocating. Clips must
// outlive the mixer's use of them (content keeps them for the process).
class Mixer {
public:
    static constexpr int Channels = 2;

    explicit Mixer(int sampleRate = 48000, std::size_t voiceCount = 24);

    // A one-shot sound; pitch 1 plays at the clip's own speed. When every voice
    // is busy the oldest one is taken over.
    void play(const SoundClip& clip, float volume = 1, float pitch = 1);
    // Loops clip as music, fading in over fadeSeconds while the previous music
    // fades out. Asking again for the clip already playing changes nothing.
    void playMusic(const SoundClip& clip, float volume = 1, float fadeSeconds = 1);
    void stopMusic(float fadeSeconds = 1);
    // Overall gains of sounds and of music (0 mutes, e.g. the player's toggles).
    void setGains(float soundGain, float musicGain);

    // Audio thread: writes frames * Channels samples, each in [-1, 1].
    void render(float* out, std::size_t frames);

    int sampleRate() const { return _sampleRate; }
    std::size_t voiceCount() const { return _voices.size(); }
    // Voices playing after the last render.
    std::size_t activeVoices() const { return _activeVoices.load(std::memory_order_relaxed); }

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0;
        double step = 1;
        float volume = 0;
        uint64_t started = 0;
    };
    struct MusicTrack {
        const SoundClip* clip = nullptr;
        double position = 0;
        double step = 1;
        float volume = 0;
        float fade = 0;       // 0..1, multiplies volume
        float fadeStep = 0;   // change of fade per frame; negative fades out
    };

    void apply(const MixerCommand& command);
    void startVoice(const MixerCommand& command);
    void startMusic(const MixerCommand& command);
    void fadeOut(MusicTrack& track, float seconds) const;
    float fadeStepFor(float seconds) const;
    double stepFor(const SoundClip& clip, float pitch) const;
    void mixVoice(Voice& voice, float* out, std::size_t frames) const;
    void mixMusic(MusicTrack& track, float* out, std::size_t frames) const;
    static float sampleAt(const std::vector<float>& samples, double position, bool loop);

    int _sampleRate;
    MixerQueue _queue;
    std::vector<Voice> _voices;
    MusicTrack _music;      // the track fading in or playing
    MusicTrack _leaving;    // the previous track fading out
    uint64_t _startCounter = 0;
    float _soundGain = 1;
    float _musicGain = 1;
    std::atomic<std::size_t> _activeVoices{0};
};

}  // namespace Engine
