#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/mixer/Mixer.h"

namespace Engine {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : _mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::Channels;
    want.samples = 512;  // ~10 ms at 48 kHz: short enough for a shot to feel instant
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts whatever the hardware wants from our format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device != 0) {
        _mixer.listened(true);
        SDL_PauseAudioDevice(_device, 0);
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _mixer.listened(false);
    }
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * Mixer::Channels);
    device._mixer.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
