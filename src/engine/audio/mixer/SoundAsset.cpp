/*
 * Turns the fields read from content into one kept clip and plays it as a SoundCue.
 */
#include "engine/audio/mixer/SoundAsset.h"

#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/SoundCue.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

void SoundAsset::Fields(FieldVisitor& v) {
    v("synth", _synth);
    v("tune", _tune);
    v("volume", _volume);
    v("pitchVariation", _pitchVariation);
}

const SoundClip& SoundAsset::clip(int sampleRate) {
    // The first call settles the clip: a later call with another sampleRate gets the same samples.
    if (!_made) {
        _made = true;
        if (_tune.chords.empty() && _tune.melodyNotes.empty()) {
            _clip = _synth.Make(sampleRate);
        } else {
            // A copy, so that _tune keeps the loop value it was read with.
            MusicSynth once = _tune;
            once.loop = false;
            _clip = once.Make();
        }
    }
    return _clip;
}

void SoundAsset::Play(Mixer& mixer, std::minstd_rand& random) {
    SoundCue{.clip = &clip(mixer.sampleRate()), .volume = _volume, .pitchVariation = _pitchVariation}.play(mixer, random);
}

}  // namespace Engine
