// Per-frame cost of the animation and effects modules on level-sized loads:
// the animators of a stage full of characters, the particles of its effects,
// and emission from a character's surface.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/IMeshSurface.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/Tween.h"

namespace {

// Sets both the number of rotation tracks in the clip and the depth of the object chains built
// below, so the two stay in step.
constexpr int PartsPerModel = 20;

// A chain of parts, each keyed in rotation (4 keys) and the root in position.
struct Rig {
    Engine::AnimationClip clip;
    Engine::AnimatorController controller;
    Rig() {
        clip.length(1);
        std::string path;
        for (int i = 0; i < PartsPerModel; ++i) {
            // The path grows by one name each turn: "p0", "p0/p1", "p0/p1/p2". The benchmarks must
            // give their objects the same names and nesting for the tracks to find them.
            path += (i ? "/p" : "p") + std::to_string(i);
            Engine::AnimationTrack track;
            track.path = path;
            // The keys fall at 0, 1/3, 2/3 and 1, with y angles 0, 30, 60 and 90, so the last one
            // lands on the clip's length of 1.
            for (int k = 0; k < 4; ++k) track.rotation.push_back({k / 3.0f, Engine::Math::Euler(0, 30.0f * k, 0)});
            clip.tracks().push_back(track);
        }
        clip.tracks().push_back({"", {{0, glm::vec3(0)}, {1, glm::vec3(0, 0, 1)}}, {}, {}});
        clip.events() = {{0.5f, "OnAnimAttack", ""}};
        // The state keeps a pointer to this Rig's own clip, so a copied Rig would still refer to
        // the clip of the first one.
        controller.states() = {{"walk", &clip, true, 1}};
    }
};

// Does no work with the event, so the receiver itself adds next to nothing to the frame.
struct Listener : Engine::Component, Engine::IAnimationEventReceiver {
    bool OnAnimationEvent(const std::string&, const std::string&) override { return true; }
};

// Only the loop over `state` is timed; building the models is not. With the argument 50, a frame
// animates 50 × 20 = 1000 parts, while the item count is in models, not parts.
void BM_AnimatorsFrame(benchmark::State& state) {
    Engine::World world;
    Rig rig;
    const int models = static_cast<int>(state.range(0));
    for (int m = 0; m < models; ++m) {
        Engine::SceneObject* model = world.CreateObject("model");
        Engine::Transform* at = &model->transform();
        // `at` moves to the new child each turn, so the parts nest 20 deep instead of being
        // siblings.
        for (int i = 0; i < PartsPerModel; ++i) at = &world.CreateObject("p" + std::to_string(i), at)->transform();
        model->AddComponent<Engine::Animator>()->controller(&rig.controller);
        model->AddComponent<Listener>();
    }
    for (auto _ : state) world.Frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * models);
}
BENCHMARK(BM_AnimatorsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

// A fade of 0.25 s lasts 15 frames of 1/60 s, so a new one starts long before the last could
// finish.
void BM_AnimatorsCrossFadeEveryFrame(benchmark::State& state) {
    Engine::World world;
    Rig rig;
    rig.controller.states().push_back({"run", &rig.clip, true, 2});
    Engine::SceneObject* model = world.CreateObject("model");
    Engine::Transform* at = &model->transform();
    for (int i = 0; i < PartsPerModel; ++i) at = &world.CreateObject("p" + std::to_string(i), at)->transform();
    auto* animator = model->AddComponent<Engine::Animator>();
    animator->controller(&rig.controller);
    int flip = 0;
    for (auto _ : state) {
        // `flip` starts at 0, so the first request is "run", then "walk", and the target differs
        // from the previous request each time.
        animator->CrossFadeInFixedTime(flip++ % 2 ? "walk" : "run", 0.25f);
        world.Frame(1 / 60.0f);
    }
}
BENCHMARK(BM_AnimatorsCrossFadeEveryFrame)->Unit(benchmark::kMicrosecond);

// Effects held at a steady population: `range(0)` effects of about 500 particles.
void BM_ParticlesFrame(benchmark::State& state) {
    Engine::World world;
    for (int e = 0; e < state.range(0); ++e) {
        auto* effect = world.CreateObject("fx")->AddComponent<Engine::ParticleSystem>();
        Engine::ParticleSettings& s = effect->settings();
        // 500 particles a second, living 1 s on average, settle at about 500 alive per effect.
        s.rateOverTime = 500;
        s.startLifetime = {0.8f, 1.2f};
        s.gravityModifier = 1;
        s.sizeOverLifetime = Engine::Curve::Linear(0, 1, 1, 0);
        s.colorOverLifetime = Engine::ColorGradient({{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}});
    }
    // 120 frames are 2 s, longer than the longest lifetime of 1.2 s, so the population has
    // levelled off before timing starts.
    for (int i = 0; i < 120; ++i) world.Frame(1 / 60.0f);
    for (auto _ : state) world.Frame(1 / 60.0f);
    // The 500 is the steady population worked out from the rate and mean lifetime above; change
    // them together.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 500);
}
BENCHMARK(BM_ParticlesFrame)->Arg(10)->Unit(benchmark::kMicrosecond);

// A character-sized surface (4000 triangles) re-weighed each frame, as a skinned mesh must be.
struct Grid : Engine::Component, Engine::IMeshSurface {
    size_t triangleCount() const override { return 4000; }
    void Triangle(size_t i, glm::vec3 out[3]) const override {
        // Lays the triangles out 40 to a row, in 100 rows. Triangle 85 gives x = 5 and y = 2, so
        // its corners are (5, 2), (6, 2) and (5, 3). The division must stay in integers to yield a
        // row number.
        float x = static_cast<float>(i % 40), y = static_cast<float>(i / 40);
        out[0] = {x, y, 0};
        out[1] = {x + 1, y, 0};
        out[2] = {x, y + 1, 0};
    }
};

void BM_MeshSurfaceEmission(benchmark::State& state) {
    Engine::World world;
    auto* surface = world.CreateObject("body")->AddComponent<Grid>();
    auto* effect = world.CreateObject("fx")->AddComponent<Engine::ParticleSystem>();
    effect->settings().rateOverTime = 600;  // 10 particles a frame
    // Equal bounds fix the lifetime at half a second, so about 600 × 0.5 = 300 particles are alive
    // once emission is steady.
    effect->settings().startLifetime = {0.5f, 0.5f};
    effect->BindMeshSurface(surface);
    for (auto _ : state) world.Frame(1 / 60.0f);
}
BENCHMARK(BM_MeshSurfaceEmission)->Unit(benchmark::kMicrosecond);

// Long tweens, so every timed frame steps all of them.
void BM_TweensFrame(benchmark::State& state) {
    Engine::World world;
    // At 1/60 s a frame, 1e6 s is 60 million frames.
    for (int i = 0; i < state.range(0); ++i)
        Engine::Tween::Rotate(world.CreateObject("t")->transform(), {0, 90, 0}, 1e6f, Engine::Ease::InOutSine);
    for (auto _ : state) world.Frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
