#include "engine/audio/mixer/SoundEmitter.h"

#include "engine/audio/mixer/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

void SoundEmitter::Fields(FieldVisitor& v) {
    v("synth", _synth);
    v("volume", _volume);
    v("pitchVariation", _pitchVariation);
}

void SoundEmitter::Awake() { _clip = &world().System<AudioSystem>().Clip(_synth); }

const SoundClip& SoundEmitter::clip() const {
    static const SoundClip none;
    return _clip ? *_clip : none;
}

void SoundEmitter::Play() {
    SoundCue{.clip = _clip, .volume = _volume, .pitchVariation = _pitchVariation}
        .play(world().System<AudioSystem>().mixer(), _random);
}

}  // namespace Engine
