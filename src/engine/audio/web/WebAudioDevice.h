#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class Mixer;

// The page's Web Audio output pulling frames from a mixer. The browser
// calls back on the page's own thread, which also runs the game, so the
// mixer's queue keeps its one writer and one reader. Browsers start audio
// only after a gesture: the context resumes on the first touch, click or
// key. A hidden page is silent until it shows again. Without Web Audio the
// page plays silent. One per page.
class WebAudioDevice {
public:
    static constexpr std::size_t BlockFrames = 1024;  // ~21 ms at 48 kHz

    explicit WebAudioDevice(Mixer& mixer);
    ~WebAudioDevice();
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool open() const { return _open; }
    // The page's callback: renders `frames` (at most BlockFrames) and
    // returns the interleaved stereo block.
    const float* Pull(std::size_t frames);
    // Frames pulled so far and the loudest sample of the last block (the page's tests).
    std::size_t pulled() const { return _pulled; }
    float lastPeak() const { return _lastPeak; }
    // The device of the page, if one is open.
    static WebAudioDevice* Current();

private:
    Mixer& _mixer;
    std::vector<float> _block;  // sized once: the callback never allocates
    bool _open = false;
    std::size_t _pulled = 0;
    float _lastPeak = 0;
};

}  // namespace Engine
