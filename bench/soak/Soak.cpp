// The soak: the autoplayer plays level after level in one headless process,
// from the start-up scene on, as a player who never stops would (every
// element opened in the first level, so the whole loop is played). When the
// next level has loaded after each level (won or lost) it samples the
// process's resident memory, the live scene objects and the live particle
// effects, so a leak shows as a rising column.
//   build/release/bench/soak/bench_soak [levels=500] [every=50]
// Prints one row every `every` levels and the first loop's levels, then a
// verdict on the growth after the first loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/GameSession.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"

namespace {

struct Sample {
    int level;
    long residentKiB;
    size_t objects;
    size_t effects;
};

// Whole minutes of game time per level before the soak gives up on the bot.
constexpr int kFramesPerLevelCap = 60 * 60 * 3;

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 500;
    const int every = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const size_t loop = GameSession::LevelLoop().size();

    GameSession game;
    game.Load("startup");
    game.Frame(false);  // the start-up scene loads the first level
    game.OpenAllElements();
    std::vector<Sample> samples;
    std::printf("%6s %12s %8s %8s %6s %4s  %s\n", "level", "resident KiB", "objects", "effects", "frames", "won",
                "next scene");
    int frames = 0;
    while (game.levelsPlayed() < levels) {
        const int played = game.levelsPlayed();
        const int loads = game.world().sceneLoads();
        while ((game.levelsPlayed() == played || game.world().sceneLoads() == loads) && frames < kFramesPerLevelCap) {
            game.Frame(true);
            ++frames;
        }
        const std::string scene = game.world().sceneName();
        if (frames >= kFramesPerLevelCap) {
            std::fprintf(stderr, "bench_soak: the bot decided nothing in %d frames of %s\n", frames, scene.c_str());
            return 1;
        }
        Engine::World& world = game.world();
        const Sample sample{game.levelsPlayed(), ResidentKiB(), world.objectCount(),
                            world.FindObjectsOfType<Engine::ParticleSystem>(true).size()};
        samples.push_back(sample);
        if (sample.level % every == 0 || sample.level <= static_cast<int>(loop))
            std::printf("%6d %12ld %8zu %8zu %6d %4d  %s\n", sample.level, sample.residentKiB, sample.objects,
                        sample.effects, frames, game.levelsWon(), scene.c_str());
        std::fflush(stdout);  // rows as they come, through a pipe too
        frames = 0;
    }
    // Growth after the first loop: the last sample against the first sample
    // after it, at the same point of the loop.
    const size_t base = std::min(samples.size() - 1, loop);
    const Sample& from = samples[base];
    const Sample& to = samples[base + (samples.size() - 1 - base) / loop * loop];
    std::printf("after the first loop (level %d to %d): resident %+ld KiB, objects %+ld, effects %+ld; peak %ld KiB\n",
                from.level, to.level, to.residentKiB - from.residentKiB,
                static_cast<long>(to.objects) - static_cast<long>(from.objects),
                static_cast<long>(to.effects) - static_cast<long>(from.effects), ResidentKiB("VmHWM"));
    return 0;
}
