// The game headless, as `spellpath --headless --bot` plays it (no drawing):
//   LevelPlay/<level>  the autoplayer, every element open, plays the level from
//                      the lobby until it is won or lost; the frame's cost (logic, physics,
//                      navigation, animation, effects, interface) as the
//                      median and 99th percentile over the run's frames;
//                      bot_us: the autoplayer's decisions, per frame on average
//   Load/<level>       the level read, woken and its navigation mesh baked,
//                      through its first frame, in a fresh process (nothing
//                      of the content read yet)
//   Reload/<level>     the same in a running game, whose content keeps the
//                      templates and assets it has read (as when a level
//                      follows another)
//   Stress/<enemies>   a generated battlefield (StressArena): that many shipped
//                      melee enemies attacking over the navigation mesh, 300
//                      projectiles in flight, 20 effects playing
// Frame figures are this thread's processor time, so other work on a shared
// machine does not inflate them. One core: run it alone, e.g. `taskset -c 2 build/release/bench/game/bench_game`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/GameSession.h"
#include "StressArena.h"
#include "engine/core/World.h"

namespace {

// A minute at most; the bot decides a level in about fifteen seconds.
constexpr int kFrameCap = 60 * 60;

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const size_t at = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void LevelPlay(benchmark::State& state, const std::string& level) {
    std::vector<double> frames;
    int won = 0;
    double botSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameSession game;
        game.LoadWithAllElements(level);
        frames.clear();
        const double botBefore = game.botSeconds();
        state.ResumeTiming();
        while (game.levelsPlayed() == 0 && static_cast<int>(frames.size()) < kFrameCap)
            frames.push_back(game.Frame(true));
        state.PauseTiming();
        won = game.levelsWon();
        botSeconds = game.botSeconds() - botBefore;
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["won"] = won;
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["max_ms"] = Percentile(frames, 1.0) * 1e3;
    // The autoplayer's own decisions, outside the frame figures.
    state.counters["bot_us"] = frames.empty() ? 0 : botSeconds / static_cast<double>(frames.size()) * 1e6;
}

void Load(benchmark::State& state, const std::string& level) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameSession game;
            state.ResumeTiming();
            game.Load(level);
            game.Frame(false);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void Stress(benchmark::State& state) {
    StressArena arena(static_cast<int>(state.range(0)), 300, 20);
    for (int i = 0; i < 180; ++i) arena.Frame();  // three seconds: the crowd closes in and the sky fills
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        arena.Frame();
        frames.push_back(ThreadSeconds() - start);
    }
    state.counters["attacking"] = arena.enemiesAttacking();
    state.counters["projectiles"] = arena.projectilesInFlight();
    state.counters["effects"] = arena.effectsPlaying();
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
}
BENCHMARK(Stress)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(600);

void Reload(benchmark::State& state, const std::string& level) {
    GameSession game;
    game.Load(level);
    game.Frame(false);
    for (auto _ : state) {
        game.Load(level);
        game.Frame(false);
    }
}

const bool registered = [] {
    for (const std::string& level : GameSession::LevelLoop()) {
        benchmark::RegisterBenchmark(("LevelPlay/" + level).c_str(), LevelPlay, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("Load/" + level).c_str(), Load, level)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Reload/" + level).c_str(), Reload, level)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
