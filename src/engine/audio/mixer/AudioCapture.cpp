/*
 * Pulls sound from a mixer by elapsed time and collects it in memory, where it can be measured or
 * written out as WAV. While the capture exists the mixer is marked as listened to. Advance is the
 * only method that adds samples; the others read what has gathered.
 */
#include "engine/audio/mixer/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/mixer/Mixer.h"

namespace Engine {

namespace {
// Writes the lowest byte first, whatever the machine's own order: 0x0102 in two bytes becomes 02,
// 01.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

AudioCapture::AudioCapture(Mixer& mixer) : _mixer(mixer) { _mixer.listened(true); }

AudioCapture::~AudioCapture() { _mixer.listened(false); }

void AudioCapture::Advance(double seconds) {
    // Whole frames are rendered and the fraction is carried, so rounding does not build up: 801.6
    // frames owed renders 801 and leaves 0.6 for the next call. Negative time counts as zero.
    _owed += std::max(seconds, 0.0) * _mixer.sampleRate();
    const auto frames = static_cast<std::size_t>(_owed);
    _owed -= static_cast<double>(frames);
    const std::size_t at = _samples.size();
    _samples.resize(at + frames * Mixer::Channels);
    _mixer.render(_samples.data() + at, frames);
}

bool AudioCapture::Write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    const auto rate = static_cast<uint32_t>(_mixer.sampleRate());
    out.write("RIFF", 4);
    // Counts what follows these first 8 bytes: the other 36 header bytes plus the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer samples
    Put(out, Mixer::Channels, 2);
    Put(out, rate, 4);
    Put(out, rate * Mixer::Channels * 2, 4);
    Put(out, Mixer::Channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float s : _samples)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))), 2);
    // Flushing first lets a failure in the buffered bytes show in the result.
    return static_cast<bool>(out.flush());
}

double AudioCapture::seconds() const {
    return static_cast<double>(_samples.size() / Mixer::Channels) / _mixer.sampleRate();
}

float AudioCapture::peak() const {
    float loudest = 0;
    for (float s : _samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

float AudioCapture::rms() const {
    if (_samples.empty())
        return 0;
    double sum = 0;
    for (float s : _samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

}  // namespace Engine
