#pragma once
#include <cstdint>

namespace Engine {

class Mixer;

// SDL2's default audio device pulling frames from a mixer on SDL's audio
// thread. Where the audio subsystem or device does not open (no sound card,
// a server without audio) the device stays closed and the game runs silent.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open() const { return _device != 0; }

private:
    static void Pull(void* self, uint8_t* stream, int bytes);

    Mixer& _mixer;
    uint32_t _device = 0;
    bool _subsystem = false;
};

}  // namespace Engine
