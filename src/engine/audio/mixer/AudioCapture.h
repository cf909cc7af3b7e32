#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

namespace Engine {

class Mixer;

// Listens to a mixer in place of a device: renders it as game time passes
// and writes what it heard as a 16-bit stereo WAV file, so a run's sound can
// be checked without a sound card.
class AudioCapture {
public:
    explicit AudioCapture(Mixer& mixer);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Renders the mixer for this much more time.
    void Advance(double seconds);
    // False when the file cannot be written.
    bool Write(const std::filesystem::path& path) const;

    double seconds() const;
    float peak() const;
    float rms() const;

private:
    Mixer& _mixer;
    std::vector<float> _samples;  // interleaved stereo
    double _owed = 0;             // frames not rendered yet (the fraction of the last step)
};

}  // namespace Engine
