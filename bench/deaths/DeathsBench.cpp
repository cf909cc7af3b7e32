// Deaths headless, in the shipped deaths scene (its effect service, floor,
// player and interface) with its own showroom switched off: twenty copies of
// the shipped melee enemy in two rows are struck in one frame by the same
// damage method, and the world runs until the last of them and everything
// their deaths left behind is gone. Per element it reports, as medians over
// the iterations:
//   hit_ms     the frame of the twenty hits (the hits and that frame);
//   worst_ms   the slowest frame from the hit to the end (a wind cut lands a
//              frame later, a shatter 0.6 to 1.6 s later);
//   worst_at_s when the worst frame came, seconds after the hit;
//   steady_ms  the mean frame while the deaths play out;
//   idle_ms    the same scene's frame with twenty living enemies, for scale;
//   allocs/death  heap allocations from the hit to the end, per enemy;
//   frames     how long the deaths and their remains lasted.
// Frames are timed in the main thread's processor time.
// Run on one core: taskset -c 2 build/release/bench/deaths/bench_deaths
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "game/enemies/DeathsShowroom.h"
#include "game/enemies/Enemy.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"

namespace {

using Client::Enemies::Enemy;
// The main thread's own processor time: what a frame costs one core, whatever
// else the machine is running.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
    }
};

constexpr int Enemies = 20;
constexpr float FrameTime = 1 / 60.0f;
constexpr int LongestDeathFrames = 60 * 12;  // the slowest removal (arrows, 10.3 s) and some

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The deaths scene, loaded once for the whole program.
struct Scene {
    std::unique_ptr<Engine::World> world;
    const Engine::SceneObject* enemy = nullptr;
    std::set<const Engine::SceneObject*> base;  // the scene's own roots

    Scene() {
        const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "spellpath-bench-deaths.json";
        std::filesystem::remove(prefs);
        Client::RegisterTypes();
        Quarn::SceneLinkRegistrator::ClearForTests();
        Client::InitService::ResetForTests();
        world = std::make_unique<Engine::World>();
        world->System<Engine::Input>().screenSize({540, 960});
        world->System<Engine::Content>().Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::Preferences::Open(*world, prefs);
        Client::SetUpWorld(*world);
        world->LoadSceneNow("deaths");
        if (auto* showroom = world->FindObjectOfType<Client::Enemies::DeathsShowroom>()) showroom->enabled(false);
        enemy = world->System<Engine::Content>().LoadTemplate("templates/characters/melee.json");
        for (int i = 0; i < 30; ++i) Frame();  // the scene settles, the effect service's effects wake
        for (const auto& root : world->roots()) base.insert(root.get());
    }
    void Frame() {
        world->System<Engine::Input>().BeginFrame();
        world->Frame(FrameTime);
    }
    // Two rows of ten before the camera, facing it, woken and standing.
    std::vector<Engine::Ref<Enemy>> Spawn() {
        std::vector<Engine::Ref<Enemy>> row;
        const glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        for (int i = 0; i < Enemies; ++i) {
            const glm::vec3 at(-3.6f + 0.8f * float(i % 10), 0, 15.0f + 2.0f * float(i / 10));
            row.emplace_back(world->Instantiate(*enemy, at, facing)->GetComponent<Enemy>());
        }
        for (int i = 0; i < 3; ++i) Frame();
        return row;
    }
    bool Clear() const {
        for (const auto& root : world->roots())
            if (!base.count(root.get())) return false;
        return true;
    }
    // Removes whatever is left of a death that never ends by itself (a wind
    // cut that missed), so the next iteration starts from the same scene.
    void Sweep() {
        for (const auto& root : world->roots())
            if (!base.count(root.get())) world->Destroy(root.get());
        Frame();
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Deaths(benchmark::State& state, const std::string& method) {
    Scene& scene = TheScene();
    std::vector<double> hit, worst, worstAt, steady, allocations, lasted;
    for (auto _ : state) {
        std::vector<Engine::Ref<Enemy>> row = scene.Spawn();
        const uint64_t allocationsBefore = AllocationCount();
        Clock::time_point start = Clock::now();
        for (const Engine::Ref<Enemy>& enemy : row) enemy->TakeDamage(1, method);
        scene.Frame();
        double hitMs = Milliseconds(Clock::now() - start), worstMs = hitMs, totalMs = 0;
        int frames = 0, worstFrame = 0;
        while (!scene.Clear() && frames < LongestDeathFrames) {
            start = Clock::now();
            scene.Frame();
            const double ms = Milliseconds(Clock::now() - start);
            if (ms > worstMs) worstMs = ms, worstFrame = frames + 1;
            totalMs += ms;
            ++frames;
        }
        allocations.push_back(double(AllocationCount() - allocationsBefore) / Enemies);
        scene.Sweep();
        lasted.push_back(frames);
        worstAt.push_back(worstFrame * double(FrameTime));
        hit.push_back(hitMs);
        worst.push_back(worstMs);
        steady.push_back(frames ? totalMs / frames : 0);
    }
    state.counters["hit_ms"] = Median(hit);
    state.counters["worst_ms"] = Median(worst);
    state.counters["worst_at_s"] = Median(worstAt);
    state.counters["steady_ms"] = Median(steady);
    state.counters["allocs/death"] = Median(allocations);
    state.counters["frames"] = Median(lasted);
}

void BM_IdleFrame(benchmark::State& state) {
    Scene& scene = TheScene();
    std::vector<Engine::Ref<Enemy>> row = scene.Spawn();
    for (auto _ : state) scene.Frame();
    for (const Engine::Ref<Enemy>& enemy : row)
        if (enemy) scene.world->Destroy(&enemy->sceneObject());
    scene.Sweep();
}

}  // namespace

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, ragdoll, std::string("shuriken"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, flying_swords, std::string("fly-words-attack"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, ice, std::string("ice-freeze"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, lightning, std::string("lightning"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, arrows, std::string("arrow-up"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, fire, std::string("fireball"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, bats, std::string("bats"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, wind, std::string("shuriken-wind"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, black_hole, std::string("black-hole"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Deaths, spiders, std::string("spiders"))->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
