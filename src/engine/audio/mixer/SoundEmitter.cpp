#include "engine/audio/mixer/SoundEmitter.h"

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

void SoundEmitter::Fields(FieldVisitor& v) {
    v("synth", _synth);
    v("volume", _volume);
    v("pitchVariation", _pitchVariation);
}

// Made on waking where an output listens, so that the first play does not stall a frame.
void SoundEmitter::Awake() {
    if (world().System<AudioSystem>().mixer().listened()) clip();
}

const SoundClip& SoundEmitter::clip() {
    if (!_clip) _clip = &world().System<AudioSystem>().Clip(_synth);
    return *_clip;
}

void SoundEmitter::Play() {
    AudioSystem& audio = world().System<AudioSystem>();
    if (!audio.mixer().listened()) return;
    SoundCue{.clip = &clip(), .volume = _volume, .pitchVariation = _pitchVariation}.play(audio.mixer(), _random);
}

}  // namespace Engine
