// Per-frame dispatch, scene loading and template copying of the engine core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonParser.h"

namespace CoreBench {

// Four component types with an empty per-frame call.
struct A final : Engine::Component { void Update() override { benchmark::ClobberMemory(); } };
struct B final : Engine::Component { void Update() override { benchmark::ClobberMemory(); } };
struct C final : Engine::Component { void Update() override { benchmark::ClobberMemory(); } };
struct D final : Engine::Component { void Update() override { benchmark::ClobberMemory(); } };

// The baseline for BM_WorldDispatch: the same empty call made through a plain virtual function,
// with no world around it. ClobberMemory in the bodies keeps the calls from being optimised away.
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct PA : Base { void Update() override { benchmark::ClobberMemory(); } };
struct PB : Base { void Update() override { benchmark::ClobberMemory(); } };
struct PC : Base { void Update() override { benchmark::ClobberMemory(); } };
struct PD : Base { void Update() override { benchmark::ClobberMemory(); } };

// Shared by both dispatch benchmarks. Keep it a multiple of four: the world case makes 10000 / 4 =
// 2500 objects of four components, and a remainder would be missing from the scene yet still
// counted in ns_per_component.
constexpr int kComponents = 10000;

void BM_WorldDispatch(benchmark::State& state) {
    Engine::World world;
    // A fixed seed gives the same mix of types in every run, so results can be compared.
    std::mt19937 random(1);
    for (int i = 0; i < kComponents / 4; ++i) {
        Engine::SceneObject* object = world.CreateObject("o");
        // Mixed order on purpose: the scene does not group types.
        for (int k : {0, 1, 2, 3}) {
            // Each component takes its own draw, so one object can hold a type twice: k = 0 with a
            // draw of 5 and k = 1 with a draw of 4 both give case 1.
            switch ((k + random()) % 4) {
                case 0: object->AddComponent<A>(); break;
                case 1: object->AddComponent<B>(); break;
                case 2: object->AddComponent<C>(); break;
                default: object->AddComponent<D>(); break;
            }
        }
    }
    // One frame outside the timed loop, so that work done only in the first frame after the
    // objects are made is not measured.
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    // An inverted rate: elapsed time divided by the components visited. A frame of 20 us over
    // 10,000 components shows as 2 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldDispatch);

void BM_PlainMixedVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> items;
    std::mt19937 random(1);
    for (int i = 0; i < kComponents; ++i) {
        // The seed is that of the world case, but without the k offset the order of types differs.
        // What the two share is the count and an even random mix.
        switch (random() % 4) {
            case 0: items.push_back(std::make_unique<PA>()); break;
            case 1: items.push_back(std::make_unique<PB>()); break;
            case 2: items.push_back(std::make_unique<PC>()); break;
            default: items.push_back(std::make_unique<PD>()); break;
        }
    }
    for (auto _ : state)
        for (auto& item : items) item->Update();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainMixedVirtualLoop);

// Carries a number, a vector and a reference, so loading and copying deal with links between
// objects as well as plain values.
struct Mover : Engine::Component {
    float speed = 1;
    glm::vec3 direction{0, 0, 1};
    Engine::Ref<Engine::Transform> target;
    void Fields(Engine::FieldVisitor& v) override {
        // These names are the keys that Node writes into the scene text, so the two must change
        // together.
        v("speed", speed);
        v("direction", direction);
        v("target", target);
    }
};

nlohmann::json Node(int i, bool withTarget) {
    nlohmann::json components = nlohmann::json::array();
    for (int k = 0; k < 3; ++k) {
        // The type string spells out the namespace, so moving or renaming Mover means changing it
        // here too. The list {0, 1, 0} becomes a JSON array, since a braced list turns into an
        // object only when each element is a pair that starts with a string.
        nlohmann::json component = {{"type", "CoreBench::Mover"}, {"speed", 1.5 + k}, {"direction", {0, 1, 0}}};
        // Object 5 refers to "n4"; object 0 has nothing before it and gets no target.
        if (withTarget && i > 0) component["target"] = {{"ref", "n" + std::to_string(i - 1)}};
        components.push_back(component);
    }
    return {{"name", "Object " + std::to_string(i)}, {"id", "n" + std::to_string(i)},
            {"position", {i * 0.5, 0, 1}}, {"components", components}};
}

// The generated scene's text: 2,000 objects of three components, each
// referring to the object before it (about 650 kB).
std::string SceneText2000() {
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    for (int i = 0; i < 2000; ++i) scene["objects"].push_back(Node(i, true));
    return scene.dump();
}

void BM_LoadScene2000Objects(benchmark::State& state) {
    Engine::Log::Quiet(true);
    Engine::TypeRegistry::Register<Mover>();
    // Read from a file as the game reads scenes: file, parse, objects, wake-up.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "spellpath-bench-core";
    std::filesystem::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loop reads it.
    std::ofstream(root / "scenes/generated.scene.json", std::ios::binary) << SceneText2000();
    for (auto _ : state) {
        state.PauseTiming();
        // A new world for each iteration keeps objects from piling up and gives each read a newly
        // opened content system. Making it is not timed.
        auto world = std::make_unique<Engine::World>();
        world->System<Engine::Content>().Open(root.string());
        state.ResumeTiming();
        auto roots = world->System<Engine::Content>().ReadScene("generated");
        for (auto& root : roots) world->Attach(std::move(root));
        benchmark::DoNotOptimize(world->objectCount());
        state.PauseTiming();
        // Destroyed while the clock is stopped. Left to the end of the scope, the teardown would
        // run after ResumeTiming and be measured as loading.
        world.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

// The parse alone: nlohmann-json's own parser, and the content reader's.
void BM_ParseScene2000Objects(benchmark::State& state) {
    const std::string text = SceneText2000();
    const bool contentParser = state.range(0) == 1;
    for (auto _ : state) {
        // The parsed document is a temporary, so freeing it is part of the time for both parsers.
        if (contentParser) benchmark::DoNotOptimize(Engine::JsonParser::Parse(text));
        else benchmark::DoNotOptimize(nlohmann::json::parse(text.data(), text.data() + text.size()));
    }
    state.SetLabel(contentParser ? "JsonParser" : "nlohmann");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseScene2000Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyTemplate50Objects(benchmark::State& state) {
    Engine::TypeRegistry::Register<Mover>();
    Engine::World world;
    auto root = world.CreateDetached("template");
    for (int i = 0; i < 49; ++i) {
        auto child = world.CreateDetached("part");
        auto* mover = child->AddComponent<Mover>();
        // Each of the 49 parts refers to the root, so the template of 50 objects holds 49
        // references that point back into itself. The root's own Mover has no target.
        mover->target = &root->transform();
        root->AddChild(std::move(child));
    }
    root->AddComponent<Mover>();
    // Many copies per iteration keep the cost of pausing and resuming the clock small beside the
    // work measured.
    const int copiesPerIteration = 1000;
    for (auto _ : state) {
        for (int i = 0; i < copiesPerIteration; ++i) benchmark::DoNotOptimize(world.Instantiate(*root));
        // The copies are destroyed off the clock, so each iteration starts with no roots in the
        // world. The template is detached and owned by the local root, so this clearing does not
        // touch it.
        state.PauseTiming();
        while (!world.roots().empty()) world.DestroyImmediate(world.roots().back().get());
        state.ResumeTiming();
    }
    // Inverted rate again: an iteration of 20 ms for 1000 copies shows as 20 us per copy.
    state.counters["us_per_copy"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * copiesPerIteration,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyTemplate50Objects)->Unit(benchmark::kMillisecond);

}  // namespace CoreBench

BENCHMARK_MAIN();
