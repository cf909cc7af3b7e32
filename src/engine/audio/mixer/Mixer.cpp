/*
 * Turns queued requests into mixed stereo blocks. The public play, music and gain calls only push
 * commands; render applies them in order, then adds the voices and up to two music tracks into the
 * buffer, and limits the sum. Voices, tracks and gain levels are touched only from render and its
 * helpers, so they need no lock. A null clip marks a voice or track as free throughout.
 */
#include "engine/audio/mixer/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// A rate of zero or less becomes 48000, and there is at least one voice, since startVoice must
// have one to take over.
Mixer::Mixer(int sampleRate, std::size_t voiceCount)
    : _sampleRate(sampleRate > 0 ? sampleRate : 48000), _voices(std::max<std::size_t>(voiceCount, 1)),
      _limiter(_sampleRate) {}

void Mixer::play(const SoundClip& clip, float volume, float pitch) {
    // The negated comparisons also turn away NaN. An empty clip has no sample for sampleAt to
    // read.
    if (clip.empty() || !(volume > 0) || !(pitch > 0))
        return;
    _queue.push({.kind = MixerCommand::Kind::Play, .clip = &clip, .volume = volume, .pitch = pitch});
}

void Mixer::playMusic(const SoundClip& clip, float volume, float fadeSeconds) {
    if (clip.empty())
        return;
    _queue.push({.kind = MixerCommand::Kind::PlayMusic, .clip = &clip, .volume = volume, .fadeSeconds = fadeSeconds});
}

void Mixer::stopMusic(float fadeSeconds) {
    _queue.push({.kind = MixerCommand::Kind::StopMusic, .fadeSeconds = fadeSeconds});
}

void Mixer::setGains(float soundGain, float musicGain) {
    _queue.push({.kind = MixerCommand::Kind::SetGains, .soundGain = soundGain, .musicGain = musicGain});
}

void Mixer::render(float* out, std::size_t frames) {
    MixerCommand command;
    while (_queue.pop(command))
        apply(command);

    std::fill(out, out + frames * Channels, 0.0f);
    // Commands have been applied by now even for an empty block. Going on would make `frames - 1`
    // wrap round in Gain::advance.
    if (frames == 0)
        return;
    // At 48000 Hz this is 1/960 a frame, so a full move from 0 to 1 takes 960 frames.
    const float step = 1 / (GainGlideSeconds * static_cast<float>(_sampleRate));
    const Glide soundGain = _soundGain.advance(frames, step), musicGain = _musicGain.advance(frames, step);
    std::size_t active = 0;
    for (Voice& voice : _voices) {
        if (!voice.clip)
            continue;
        // mixVoice clears the clip when the sound ends, hence the second test before counting.
        mixVoice(voice, out, frames, soundGain);
        if (voice.clip)
            ++active;
    }
    mixMusic(_music, out, frames, musicGain);
    mixMusic(_leaving, out, frames, musicGain);
    _limiter.apply(out, frames, Channels);
    // A final bound on the limiter's output, so the promised range holds.
    for (std::size_t i = 0; i < frames * Channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    _activeVoices.store(active, std::memory_order_relaxed);
}

Mixer::Glide Mixer::Gain::advance(std::size_t frames, float step) {
    const Glide glide{level, target, step};
    // Stores the gain of the block's last frame; the next block starts one step beyond it, so the
    // seam neither repeats nor jumps. From 1 towards 0 at 1/960, 480 frames end at 0.5.
    level = glide.at(frames - 1);
    return glide;
}

void Mixer::apply(const MixerCommand& command) {
    switch (command.kind) {
    case MixerCommand::Kind::Play: startVoice(command); break;
    case MixerCommand::Kind::PlayMusic: startMusic(command); break;
    case MixerCommand::Kind::StopMusic:
        fadeOut(_music, command.fadeSeconds);
        break;
    case MixerCommand::Kind::SetGains: {
        _soundGain.target = std::max(command.soundGain, 0.0f);
        _musicGain.target = std::max(command.musicGain, 0.0f);
        // With nothing sounding there is nothing to click, and the next sound starts at the new
        // gain.
        if (std::none_of(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip != nullptr; }))
            _soundGain.level = _soundGain.target;
        if (!_music.clip && !_leaving.clip)
            _musicGain.level = _musicGain.target;
        break;
    }
    }
}

void Mixer::startVoice(const MixerCommand& command) {
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.clip; });
    Voice& voice = free != _voices.end()
        ? *free
        : *std::min_element(_voices.begin(), _voices.end(),
                            [](const Voice& a, const Voice& b) { return a.started < b.started; });
    voice = {.clip = command.clip, .position = 0, .step = stepFor(*command.clip, command.pitch),
             .volume = command.volume, .started = ++_startCounter};
}

void Mixer::startMusic(const MixerCommand& command) {
    // A fade step of zero or more means the track is not on its way out, so only its volume is
    // updated. The same clip fading out after stopMusic passes on to the lines below, which raise
    // it again from its present fade and position.
    if (_music.clip == command.clip && _music.fadeStep >= 0) {
        _music.volume = command.volume;
        return;
    }
    if (_music.clip != command.clip) {
        if (_leaving.clip == command.clip) {
            std::swap(_music, _leaving);  // back to the track still fading out: no restart, no jump
        } else {
            // Two tracks sound at once: of the current and the leaving one, the louder fades on
            // and the quieter gives way.
            if (loudness(_music) >= loudness(_leaving))
                _leaving = _music;
            _music = {.clip = command.clip, .position = 0, .step = stepFor(*command.clip, 1)};
        }
        fadeOut(_leaving, command.fadeSeconds);
    }
    _music.volume = command.volume;
    _music.fadeStep = fadeStepFor(command.fadeSeconds);
    // Without a fade the track is at full level from its first frame.
    if (command.fadeSeconds <= 0)
        _music.fade = 1;
}

void Mixer::fadeOut(MusicTrack& track, float seconds) const {
    if (!track.clip)
        return;
    // The time is for a fall from full level: a track at fade 0.5 is gone in half of it. Zero or
    // less drops the track at once.
    if (seconds > 0)
        track.fadeStep = -fadeStepFor(seconds);
    else
        track.clip = nullptr;
}

float Mixer::fadeStepFor(float seconds) const {
    return seconds > 0 ? 1.0f / (seconds * static_cast<float>(_sampleRate)) : 1.0f;
}

double Mixer::stepFor(const SoundClip& clip, float pitch) const {
    // Clip samples to move per output frame: a 24000 Hz clip in a 48000 Hz mix moves 0.5 at pitch
    // 1, and 1 at pitch 2.
    return static_cast<double>(pitch) * clip.sampleRate / _sampleRate;
}

// Blends the two neighbouring samples: position 2.25 takes three quarters of sample 2 and one
// quarter of sample 3. After the last sample a loop blends towards the first, while a one-shot
// holds. The position must lie below the size.
float Mixer::sampleAt(const std::vector<float>& samples, double position, bool loop) {
    const std::size_t size = samples.size();
    const auto index = static_cast<std::size_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(index));
    const float a = samples[index];
    const std::size_t nextIndex = index + 1 < size ? index + 1 : (loop ? 0 : index);
    return a + (samples[nextIndex] - a) * t;
}

void Mixer::mixVoice(Voice& voice, float* out, std::size_t frames, const Glide& gain) const {
    const auto& samples = voice.clip->samples;
    const auto end = static_cast<double>(samples.size());
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.position >= end) {
            voice.clip = nullptr;  // finished: the voice is free again
            return;
        }
        const float s = sampleAt(samples, voice.position, false) * voice.volume * gain.at(f);
        out[f * Channels] += s;
        out[f * Channels + 1] += s;
        voice.position += voice.step;
    }
    // Frees a voice that ended exactly with the block, so render does not count it as active.
    if (voice.position >= end)
        voice.clip = nullptr;
}

void Mixer::mixMusic(MusicTrack& track, float* out, std::size_t frames, const Glide& gain) const {
    if (!track.clip)
        return;
    const auto& samples = track.clip->samples;
    const auto end = static_cast<double>(samples.size());
    for (std::size_t f = 0; f < frames; ++f) {
        // The fade moves before it is used, so a new track's first frame already sounds. At 1 the
        // clamp holds it, while the positive step still marks the track as staying.
        track.fade = std::clamp(track.fade + track.fadeStep, 0.0f, 1.0f);
        if (track.fade <= 0 && track.fadeStep < 0) {
            track.clip = nullptr;  // faded out
            return;
        }
        const float s = sampleAt(samples, track.position, true) * track.volume * track.fade * gain.at(f);
        out[f * Channels] += s;
        out[f * Channels + 1] += s;
        track.position += track.step;
        // Keeps the overshoot so the loop stays in time: with 100 samples, 100.5 becomes 0.5. The
        // remainder also covers a step longer than the clip.
        if (track.position >= end)
            track.position = std::fmod(track.position, end);
    }
}

}  // namespace Engine
