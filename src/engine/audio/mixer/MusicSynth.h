#pragma once
#include <vector>

#include "engine/audio/mixer/SoundClip.h"

namespace Engine {

class FieldVisitor;

// A short piece described by parameters and made at load: a chord
// progression played as a soft pad with a bass under it, an arpeggio with
// an echo over it and an optional melody. A looping piece is rendered round
// a circle (whatever rings past the end sounds again from the start), so it
// repeats without a seam; a one-shot (a jingle) ends in its own tail.
struct MusicSynth {
    struct Chord {
        std::vector<int> notes;  // semitones above the root, low to high
        void Fields(FieldVisitor& v);
    };
    struct Note {
        int note = 0;       // semitones above the root
        float beats = 1;    // how long until the next note
        bool rest = false;  // silent for its beats
        void Fields(FieldVisitor& v);
    };

    float tempo = 72;        // beats per minute
    int root = 57;           // MIDI note the chords count from (57 = A3)
    int beatsPerChord = 4;
    std::vector<Chord> chords;
    float pad = 0.5f;        // loudness of the held chord
    float padBrightness = 0.3f;  // upper partials of the pad: 0 pure .. 1 bright
    float padAttack = 0.5f;  // seconds for a chord to swell in
    float bass = 0.35f;      // the chord's lowest note an octave down, once per chord
    float arpeggio = 0.3f;   // loudness of the plucked broken chord
    int arpeggioSteps = 2;   // plucks per beat
    std::vector<int> arpeggioPattern{0, 1, 2, 1};  // chord note indices; past the top wraps an octave up
    int arpeggioOctave = 1;  // octaves above the pad
    float arpeggioDecay = 0.35f;  // seconds to about 1/e
    float echo = 0.3f;       // share of the arpeggio that comes back
    float echoBeats = 0.75f; // how late it comes back
    float melody = 0.25f;    // loudness of the melody
    std::vector<Note> melodyNotes;  // played from the start, one octave above the pad
    bool loop = true;
    float peak = 0.5f;       // the loudest sample of the made piece
    int sampleRate = 22050;  // soft material: half the output rate is plenty

    void Fields(FieldVisitor& v);
    // Seconds of the progression (a loop's length; a one-shot adds its tail).
    float seconds() const;
    SoundClip Make() const;
};

}  // namespace Engine
