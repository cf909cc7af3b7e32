// Whole frames of the heaviest shipped level (level-03: the most stages and
// dressing) in a 540 x 960 window, as a player sees them: the run started and
// the finger held down, so fireballs fly, burn and smoke all the time. Each
// benchmark turns one drawing feature off to show what it costs; "all" has
// shadows, particles, fog and anti-aliasing on (the edge blend pass, as the
// window chooses it under a software rasterizer); "multisampling4x" shows
// what 4x multisampling would cost instead. Needs a display (Xvfb):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render/bench_level_frame
// The fps counter is frames per second of simulation and drawing together.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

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

struct Features {
    bool shadows = true, particles = true, fog = true;
    int samples = 0;          // multisampling of the window
    bool edgeBlend = true;    // the anti-aliasing pass where there is no multisampling
};

void LevelFrame(benchmark::State& state, Features features) {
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
        world->LoadSceneNow("level-03");
        Engine::Letterbox box = window.Box(540.0f / 960.0f);
        world->presenter([&] { renderer.Render(*world, box); });
        auto frame = [&] {
            world->System<Engine::Input>().BeginFrame();
            world->Frame(1 / 60.0f);
            glFinish();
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
        for (int i = 0; i < 30; ++i) frame();  // the stream of fireballs builds up

        for (auto _ : state) frame();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);  // real time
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
void Register(const char* name, Features features) {
    benchmark::RegisterBenchmark(name, LevelFrame, features)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(240)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

const bool registered = [] {
    Register("LevelFrame/all", Features{});
    Register("LevelFrame/noShadows", Features{false, true, true, 0, true});
    Register("LevelFrame/noParticles", Features{true, false, true, 0, true});
    Register("LevelFrame/noFog", Features{true, true, false, 0, true});
    Register("LevelFrame/noAntiAliasing", Features{true, true, true, 0, false});
    Register("LevelFrame/multisampling4x", Features{true, true, true, 4, false});
    Register("LevelFrame/none", Features{false, false, false, 0, false});
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
