/*
 * Times two costs of the audio engine: synthesising a whole music loop from its content
 * parameters, and rendering one block of mixed sound. The loop cases load their parameters before
 * the clock starts, so only the synthesis is measured. The block case builds its clips in memory
 * and refills the mixer before each render.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/mixer/AudioTypes.h"
#include "engine/audio/mixer/Mixer.h"
#include "engine/audio/mixer/MusicAsset.h"
#include "engine/audio/mixer/MusicSynth.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"

namespace {

// The shipped loop's parameters, read once; each iteration makes the loop anew.
Engine::MusicSynth ShippedMusic(const std::string& name) {
    Engine::RegisterAudioTypes();
    Engine::World world;
    auto& content = world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/content");
    // Returned by value, because the world and the content system that loaded the asset end with
    // this function.
    return content.Load<Engine::MusicAsset>("sounds/" + name + ".json")->music();
}

void MakeMusicLoop(benchmark::State& state, const char* name) {
    const Engine::MusicSynth synth = ShippedMusic(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(synth.Make());
    state.counters["seconds"] = synth.seconds();
}
BENCHMARK_CAPTURE(MakeMusicLoop, lobby, "music-lobby")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeMusicLoop, run, "music-run")->Unit(benchmark::kMillisecond);

// One device block (512 frames at 48 kHz, ~10.7 ms of sound) with every voice busy and music cross-fading.
void MixFullBlock(benchmark::State& state) {
    Engine::Mixer mixer(48000, 24);
    // 48,000 samples against a block of 512 frames, so a shot is far from finished when its block
    // ends.
    const Engine::SoundClip shot{std::vector<float>(48000, 0.1f), 48000};
    const Engine::SoundClip a{std::vector<float>(22050 * 10, 0.1f), 22050}, b{std::vector<float>(22050 * 12, 0.1f), 22050};
    std::vector<float> out(512 * Engine::Mixer::Channels);
    bool flip = false;
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i)
            mixer.play(shot, 0.5f, 1.1f);
        // Swapping clips on each pass asks for a change of music before every render.
        mixer.playMusic(flip ? a : b, 1, 1);
        flip = !flip;
        mixer.render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(MixFullBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
