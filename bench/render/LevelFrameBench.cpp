// Whole frames of a shipped level in a 540 x 960 window, as a player sees
// them: the run started and the finger held down, so fireballs fly, burn and
// smoke all the time. LevelFrame/<feature> runs the heaviest level (HeaviestLevel,
// or the one named by SPELLPATH_BENCH_LEVEL) with one drawing feature turned
// off to show what it costs; "all" has shadows, particles, fog, dressing and
// anti-aliasing on (the edge blend pass, as the window chooses it under a
// software rasterizer); "multisampling4x" shows what 4x multisampling would
// cost instead. LevelFrame/level-NN/all runs every level of the loop with
// everything on. Needs a display (Xvfb):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render/bench_level_frame
// The fps counter is frames per second of simulation and drawing together;
// drawMs is the part spent drawing (until the GL has finished the frame).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/sdl/SdlWindow.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/Preferences.h"
#include "game/framework/SceneLinkRegistrator.h"
#include "game/progression/InitService.h"
#include "game/runtime/GameRuntime.h"

namespace {

// The level with the most drawn on screen during its run (measured over the loop).
constexpr const char* HeaviestLevel = "level-08";

// The levels of the loop, in order.
std::vector<std::string> Levels() {
    std::ifstream file(SPELLPATH_SOURCE_DIR "/content/templates/progression/level-loop.json");
    const nlohmann::json loop = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> levels;
    if (loop.is_discarded()) return levels;
    for (const auto& component : loop["object"]["components"])
        for (const auto& name : component.value("_levelsName", nlohmann::json::array())) levels.push_back(name);
    return levels;
}

struct Features {
    bool shadows = true, particles = true, fog = true, dressing = true;
    int samples = 0;          // multisampling of the window
    bool edgeBlend = true;    // the anti-aliasing pass where there is no multisampling
};

std::string BenchLevel() {
    const char* chosen = std::getenv("SPELLPATH_BENCH_LEVEL");
    return chosen && *chosen ? chosen : HeaviestLevel;
}

void LevelFrame(benchmark::State& state, Features features, std::string level) {
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "spellpath-bench-prefs.json";
    std::filesystem::remove(prefs);
    Client::RegisterTypes();
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
    {
        Engine::SdlWindow window("Spellpath bench", 540, 960, false, features.samples);
        Engine::GlRenderer renderer;
        renderer.edgeBlend(features.edgeBlend);
        auto world = std::make_unique<Engine::World>();
        world->System<Engine::Input>().screenSize({540, 960});
        world->System<Engine::Content>().Open(SPELLPATH_SOURCE_DIR "/content");
        Engine::Preferences::Open(*world, prefs);
        Client::SetUpWorld(*world);
        world->LoadSceneNow(level);
        Engine::Letterbox box = window.Box(540.0f / 960.0f);
        std::chrono::steady_clock::duration drawing{};
        world->presenter([&] {
            const auto start = std::chrono::steady_clock::now();
            renderer.Render(*world, box);
            glFinish();
            drawing += std::chrono::steady_clock::now() - start;
        });
        auto frame = [&] {
            world->System<Engine::Input>().BeginFrame();
            world->Frame(1 / 60.0f);
            window.Swap();
        };
        for (int i = 0; i < 3; ++i) frame();
        world->System<Engine::Input>().BeginFrame();
        world->System<Engine::Input>().PointerDown({270, 600});  // the first touch starts the run
        world->Frame(1 / 60.0f);
        world->System<Engine::Input>().BeginFrame();
        world->System<Engine::Input>().PointerUp({270, 600});
        world->Frame(1 / 60.0f);
        world->System<Engine::Input>().BeginFrame();
        world->System<Engine::Input>().PointerDown({270, 450});  // then a held finger keeps firing
        world->Frame(1 / 60.0f);

        Engine::Graphics& graphics = world->System<Engine::Graphics>();
        Engine::Shadows shadows = graphics.shadows();
        shadows.enabled = shadows.enabled && features.shadows;
        graphics.shadows(shadows);
        graphics.particles(features.particles);
        Engine::Fog fog = graphics.fog();
        fog.enabled = fog.enabled && features.fog;
        graphics.fog(fog);
        if (Engine::SceneObject* dressing = world->Find("Dressing"); dressing && !features.dressing)
            dressing->SetActive(false);
        for (int i = 0; i < 30; ++i) frame();  // the stream of fireballs builds up

        drawing = {};
        for (auto _ : state) frame();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);  // real time
        state.counters["drawMs"] =
            std::chrono::duration<double, std::milli>(drawing).count() / double(std::max<int64_t>(state.iterations(), 1));
        state.counters["drawCalls"] = graphics.drawCalls();
        state.counters["samples"] = window.samples();
        state.counters["edgeBlend"] = renderer.edgeBlend();
        world->presenter(nullptr);
        world.reset();
    }
    Quarn::SceneLinkRegistrator::ClearForTests();
    Client::InitService::ResetForTests();
}

// The run lasts about six seconds without enemies: 240 frames stay inside it.
void Register(const std::string& name, Features features, const std::string& level, int repetitions = 3) {
    benchmark::RegisterBenchmark(name.c_str(), LevelFrame, features, level)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(240)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

const bool registered = [] {
    const std::string level = BenchLevel();
    Register("LevelFrame/all", Features{}, level);
    Register("LevelFrame/noShadows", Features{.shadows = false}, level);
    Register("LevelFrame/noParticles", Features{.particles = false}, level);
    Register("LevelFrame/noFog", Features{.fog = false}, level);
    Register("LevelFrame/noDressing", Features{.dressing = false}, level);
    Register("LevelFrame/noAntiAliasing", Features{.edgeBlend = false}, level);
    Register("LevelFrame/multisampling4x", Features{.samples = 4, .edgeBlend = false}, level);
    Register("LevelFrame/none", Features{false, false, false, false, 0, false}, level);
    for (const std::string& each : Levels()) Register("LevelFrame/" + each + "/all", Features{}, each, 1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
