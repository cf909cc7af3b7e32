#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <vector>

#include "engine/audio/mixer/MixerQueue.h"
#include "engine/audio/mixer/PeakLimiter.h"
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
    static constexpr float GainGlideSeconds = 0.02f;

    explicit Mixer(int sampleRate = 48000, std::size_t voiceCount = 24);

    // A one-shot sound; pitch 1 plays at the clip's own speed. When every voice
    // is busy the oldest one is taken over.
    void play(const SoundClip& clip, float volume = 1, float pitch = 1);
    // Loops clip as music, fading in over fadeSeconds while the previous music
    // fades out. Asking again for the clip already playing changes nothing;
    // asking for the one still fading out turns it round where it is.
    void playMusic(const SoundClip& clip, float volume = 1, float fadeSeconds = 1);
    void stopMusic(float fadeSeconds = 1);
    // Overall gains of sounds and of music (0 mutes, e.g. the player's toggles).
    // A gain glides to its new value over 20 ms, so a switch does not click;
    // while nothing of its kind sounds it changes at once.
    void setGains(float soundGain, float musicGain);

    // Audio thread: writes frames * Channels samples, each in [-1, 1]; a sum
    // louder than that is brought down by a limiter rather than clipped.
    void render(float* out, std::size_t frames);

    int sampleRate() const { return _sampleRate; }
    std::size_t voiceCount() const { return _voices.size(); }
    // Whether an output (a device, a capture) pulls from this mixer; without
    // one, callers may skip making clips nobody hears.
    bool listened() const { return _listened.load(std::memory_order_relaxed); }
    void listened(bool value) { _listened.store(value, std::memory_order_relaxed); }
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
    // How an overall gain moves over one rendered block: from `from` by
    // `step` a frame until it reaches `target`.
    struct Glide {
        float from;
        float target;
        float step;
        float at(std::size_t frame) const {
            const float moved = step * static_cast<float>(frame + 1);
            return target > from ? std::min(target, from + moved) : std::max(target, from - moved);
        }
    };
    // One overall gain: where it is heading and where it is now.
    struct Gain {
        float target = 1;
        float level = 1;
        // The glide over a block of `frames`; level is where it ends.
        Glide advance(std::size_t frames, float step);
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
    static float loudness(const MusicTrack& track) { return track.clip ? track.volume * track.fade : 0.0f; }
    float fadeStepFor(float seconds) const;
    double stepFor(const SoundClip& clip, float pitch) const;
    void mixVoice(Voice& voice, float* out, std::size_t frames, const Glide& gain) const;
    void mixMusic(MusicTrack& track, float* out, std::size_t frames, const Glide& gain) const;
    static float sampleAt(const std::vector<float>& samples, double position, bool loop);

    int _sampleRate;
    MixerQueue _queue;
    std::vector<Voice> _voices;
    MusicTrack _music;      // the track fading in or playing
    MusicTrack _leaving;    // the previous track fading out
    uint64_t _startCounter = 0;
    Gain _soundGain;
    Gain _musicGain;
    PeakLimiter _limiter;
    std::atomic<std::size_t> _activeVoices{0};
    std::atomic<bool> _listened{false};
};

}  // namespace Engine
