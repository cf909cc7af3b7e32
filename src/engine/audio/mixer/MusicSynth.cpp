#include "engine/audio/mixer/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "engine/core/FieldVisitor.h"

namespace Engine {

namespace {

constexpr float MaxSeconds = 60;
constexpr float OneShotTail = 1.5f;  // seconds a jingle rings after its last beat
constexpr double Pi = std::numbers::pi;

float Frequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

struct Partial {
    float ratio;
    float gain;
};

// sin(2 pi x) for x >= 0 in cycles, from a table: a piece holds millions of partial
// samples, and the library's sine would make a loop take a fifth of a second.
float Sine(float cycles) {
    constexpr int Size = 4096;
    static const std::array<float, Size + 1> table = [] {
        std::array<float, Size + 1> t{};
        for (int i = 0; i <= Size; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2 * Pi * i / Size));
        return t;
    }();
    const float x = (cycles - static_cast<float>(static_cast<int>(cycles))) * Size;
    const auto i = std::min(static_cast<int>(x), Size - 1);
    const float a = table[static_cast<std::size_t>(i)];
    return a + (table[static_cast<std::size_t>(i) + 1] - a) * (x - static_cast<float>(i));
}

// A half-cosine step from 0 to 1 as `along` goes from 0 to 1.
float Ease(float along) { return 0.5f - 0.5f * Sine(0.25f + 0.5f * std::clamp(along, 0.0f, 1.0f)); }

// How one note swells, holds, sinks and ends, in seconds. It ends on an
// exact zero so that nothing clicks where it stops.
struct NoteShape {
    float attack;
    float hold;
    float decay;  // time to about 1/e while it holds; 0 = none
    float release;
    float vibrato = 0;  // share of the pitch that wavers, five times a second

    float span() const { return attack + hold + release; }
    // The swell and the end at t; the decay is applied by the caller, step by step.
    float at(float t) const {
        const float rise = t < attack ? Ease(t / attack) : 1;
        const float after = t - attack - hold;
        const float fall = after <= 0 ? 1 : (release > 0 ? 1 - Ease(after / release) : 0);
        return rise * fall;
    }
};

// The buffer notes are added into: round a circle for a loop, straight for a one-shot.
class Score {
public:
    static constexpr std::size_t MaxPartials = 4;

    Score(std::vector<float>& samples, int rate, bool wrap) : _samples(samples), _rate(rate), _wrap(wrap) {}

    void Add(double start, float frequency, float gain, const NoteShape& shape, std::initializer_list<Partial> partials) {
        const std::size_t size = _samples.size();
        const auto first = static_cast<std::size_t>(start * _rate);
        const auto count = static_cast<std::size_t>(shape.span() * static_cast<float>(_rate));
        const float dt = 1.0f / static_cast<float>(_rate);
        const float sinkStep = shape.decay > 0 ? std::exp(-dt / shape.decay) : 1.0f;
        std::array<float, MaxPartials> phases{};  // in cycles, 0 to 1
        float sink = 1;
        std::size_t at = _wrap ? first % size : first;
        for (std::size_t i = 0; i < count; ++i, ++at) {
            if (at >= size) {
                if (!_wrap)
                    break;
                at = 0;
            }
            const float t = static_cast<float>(i) * dt;
            const float waver = shape.vibrato > 0 ? shape.vibrato * std::min(t / 0.3f, 1.0f) * Sine(5 * t) : 0;
            const float advance = frequency * (1 + waver) * dt;
            float voiced = 0;
            std::size_t p = 0;
            for (const Partial& partial : partials) {
                if (p == MaxPartials)
                    break;
                phases[p] += advance * partial.ratio;  // under a cycle a sample: partials stay below the rate
                if (phases[p] >= 1)
                    phases[p] -= 1;
                voiced += partial.gain * Sine(phases[p]);
                ++p;
            }
            _samples[at] += voiced * gain * shape.at(t) * sink;
            if (t >= shape.attack)
                sink *= sinkStep;
        }
    }

    // Adds a delayed, fainter copy of itself, again and again; round the
    // circle the copies of the end come back at the start.
    void Echo(float feedback, double delaySeconds) {
        const std::size_t size = _samples.size();
        const auto delay = static_cast<std::size_t>(delaySeconds * _rate);
        if (feedback <= 0 || delay == 0 || delay >= size)
            return;
        const std::vector<float> dry = _samples;
        const int passes = _wrap ? 3 : 1;  // each pass carries the echoes once more round the seam
        for (int pass = 0; pass < passes; ++pass)
            for (std::size_t i = 0; i < size; ++i) {
                if (!_wrap && i < delay)
                    continue;
                _samples[i] = dry[i] + feedback * _samples[(i + size - delay) % size];
            }
    }

private:
    std::vector<float>& _samples;
    int _rate;
    bool _wrap;
};

}  // namespace

void MusicSynth::Chord::Fields(FieldVisitor& v) { v("notes", notes); }

void MusicSynth::Note::Fields(FieldVisitor& v) {
    v("note", note);
    v("beats", beats);
    v("rest", rest);
}

void MusicSynth::Fields(FieldVisitor& v) {
    v("tempo", tempo);
    v("root", root);
    v("beatsPerChord", beatsPerChord);
    v("chords", chords);
    v("pad", pad);
    v("padBrightness", padBrightness);
    v("padAttack", padAttack);
    v("bass", bass);
    v("arpeggio", arpeggio);
    v("arpeggioSteps", arpeggioSteps);
    v("arpeggioPattern", arpeggioPattern);
    v("arpeggioOctave", arpeggioOctave);
    v("arpeggioDecay", arpeggioDecay);
    v("echo", echo);
    v("echoBeats", echoBeats);
    v("melody", melody);
    v("melodyNotes", melodyNotes);
    v("loop", loop);
    v("peak", peak);
    v("sampleRate", sampleRate);
}

float MusicSynth::seconds() const {
    float beats = static_cast<float>(chords.size()) * static_cast<float>(std::max(beatsPerChord, 1));
    float melodyBeats = 0;
    for (const Note& n : melodyNotes)
        melodyBeats += std::max(n.beats, 0.0f);
    beats = std::max(beats, melodyBeats);
    return std::min(beats * 60.0f / std::clamp(tempo, 20.0f, 300.0f), MaxSeconds);
}

SoundClip MusicSynth::Make() const {
    SoundClip clip;
    clip.sampleRate = std::clamp(sampleRate, 8000, 96000);
    const float length = seconds();
    if (length <= 0)
        return clip;
    const int rate = clip.sampleRate;
    const double beat = 60.0 / std::clamp(tempo, 20.0f, 300.0f);
    const int perChord = std::max(beatsPerChord, 1);
    const double chordSeconds = beat * perChord;
    const std::size_t frames = static_cast<std::size_t>((length + (loop ? 0 : OneShotTail)) * static_cast<float>(rate));
    clip.samples.assign(frames, 0.0f);
    Score score(clip.samples, rate, loop);
    std::vector<float> plucked(frames, 0.0f);
    Score arpeggios(plucked, rate, loop);

    const float bright = std::clamp(padBrightness, 0.0f, 1.0f);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::vector<int>& notes = chords[c].notes;
        if (notes.empty())
            continue;
        const double start = static_cast<double>(c) * chordSeconds;
        const float attack = std::clamp(padAttack, 0.01f, static_cast<float>(chordSeconds));
        const NoteShape held{attack, static_cast<float>(chordSeconds) - attack, 0, 1.0f};
        const float share = pad / std::sqrt(static_cast<float>(notes.size()));
        for (int n : notes)  // two slightly detuned voices make the pad breathe
            score.Add(start, Frequency(root + n), share, held,
                      {{1, 0.5f}, {1.003f, 0.5f}, {2, 0.25f * bright}, {3, 0.1f * bright}});

        const NoteShape thump{0.02f, static_cast<float>(beat), static_cast<float>(beat) * 1.2f, static_cast<float>(beat)};
        for (int b = 0; b < perChord; b += 2)
            score.Add(start + b * beat, Frequency(root + notes.front() - 12), bass, thump, {{1, 1}, {2, 0.3f}, {3, 0.08f}});

        const int steps = perChord * std::max(arpeggioSteps, 1);
        const double step = chordSeconds / steps;
        const float decay = std::max(arpeggioDecay, 0.02f);
        const NoteShape pluck{0.005f, 3 * decay, decay, 0.05f};
        for (int s = 0; s < steps && !arpeggioPattern.empty(); ++s) {
            const int index = std::max(arpeggioPattern[static_cast<std::size_t>(s) % arpeggioPattern.size()], 0);
            const int count = static_cast<int>(notes.size());
            const int note = notes[static_cast<std::size_t>(index % count)] + 12 * (arpeggioOctave + index / count);
            arpeggios.Add(start + s * step, Frequency(root + note), arpeggio, pluck,
                          {{1, 1}, {2, 0.35f}, {3, 0.12f}, {4, 0.05f}});
        }
    }
    arpeggios.Echo(std::clamp(echo, 0.0f, 0.9f), echoBeats * beat);

    double at = 0;
    for (const Note& n : melodyNotes) {
        const double beats = std::max(n.beats, 0.0f);
        if (!n.rest) {
            const auto seconds = static_cast<float>(beats * beat);
            score.Add(at, Frequency(root + 12 + n.note), melody, {0.04f, seconds * 0.7f, 0, std::max(seconds * 0.5f, 0.1f), 0.004f},
                      {{1, 1}, {2, 0.15f}, {3, 0.05f}});
        }
        at += beats * beat;
    }

    float loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        clip.samples[i] += plucked[i];
        loudest = std::max(loudest, std::abs(clip.samples[i]));
    }
    const float gain = loudest > 0 ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0;
    const auto closing = static_cast<std::size_t>(0.01f * static_cast<float>(rate));
    for (std::size_t i = 0; i < frames; ++i) {
        // A one-shot's echoes are cut by a short fade at its very end.
        const float fade = loop || frames - i > closing ? 1 : static_cast<float>(frames - 1 - i) / static_cast<float>(closing);
        clip.samples[i] *= gain * fade;
    }
    return clip;
}

}  // namespace Engine
