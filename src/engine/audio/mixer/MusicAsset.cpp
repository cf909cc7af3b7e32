/*
 * Synthesises the asset's clip from a copy of its settings with looping forced on, so music()
 * still returns them as loaded.
 */
#include "engine/audio/mixer/MusicAsset.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void MusicAsset::Fields(FieldVisitor& v) {
    v("music", _music);
    v("volume", _volume);
}

const SoundClip& MusicAsset::clip() {
    // A flag is needed because Make can return an empty clip, which also counts as made.
    if (!_made) {
        _made = true;
        MusicSynth looping = _music;
        looping.loop = true;
        _clip = looping.Make();
    }
    return _clip;
}

}  // namespace Engine
