// Our physics wrapper beside the same queries and step made on Bullet
// directly, in one world of 200 static boxes and 50 bodies. Each query
// benchmark reports its heap allocations per query ("allocs").
#include <benchmark/benchmark.h>

#include "../support/AllocationCounter.h"
#include "BenchLayout.h"
#include "RawBullet.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Built on the first call and then shared, so the raw and the wrapped benches read the same boxes,
// bodies and queries.
const BenchLayout& Layout() {
    static const BenchLayout layout = BenchLayout::Make();
    return layout;
}

// The bench world as scene objects with our components.
struct Wrapped {
    Engine::World world;
    // Taken from world, which therefore has to stay declared above it.
    Engine::PhysicsWorld& physics = world.System<Engine::PhysicsWorld>();
    std::vector<Engine::Rigidbody*> bodies;

    // Adds the bodies in the order of Layout().bodies; Reset relies on that to pair each Rigidbody
    // with its starting place by index.
    Wrapped() {
        for (const auto& box : Layout().statics) {
            Engine::SceneObject* object = world.CreateObject("static");
            object->transform().position(box.position);
            object->AddComponent<Engine::BoxCollider>()->size(box.size);
        }
        for (const auto& body : Layout().bodies) {
            Engine::SceneObject* object = world.CreateObject("body");
            object->transform().position(body.position);
            // size is a diameter here and an edge below: 0.8 gives a ball of radius 0.4 or a cube
            // of edge 0.8.
            if (body.ball) object->AddComponent<Engine::SphereCollider>()->radius(body.size / 2);
            else object->AddComponent<Engine::BoxCollider>()->size(glm::vec3(body.size));
            auto* rigid = object->AddComponent<Engine::Rigidbody>();
            rigid->angularDrag(0);  // as raw Bullet's default
            bodies.push_back(rigid);
        }
    }
    // Clears both velocities as well as the placement, or the bodies would carry their old motion
    // into the next 50 steps.
    void Reset() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->transform().SetPositionAndRotation(Layout().bodies[i].position, glm::quat(1, 0, 0, 0));
            bodies[i]->velocity(glm::vec3(0));
            bodies[i]->angularVelocity(glm::vec3(0));
        }
    }
};

// Reads the allocation counter just before and after each query, so what the benchmark loop
// allocates between queries is left out. The sum is divided by the iterations: 300 allocations
// over 100 queries show as 3. Both counter reads fall inside the timed loop, for the raw and the
// wrapped query alike.
template <class Query>
void CountAllocations(benchmark::State& state, Query query) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        query();
        allocations += AllocationCount() - before;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void RaycastRaw(benchmark::State& state) {
    RawBullet raw(Layout());
    size_t i = 0;
    btVector3 point;
    // The index runs 0 to 255 and wraps, so query 256 uses ray 0 again. This holds only while the
    // list has 256 entries.
    CountAllocations(state, [&] { benchmark::DoNotOptimize(raw.Raycast(Layout().rays[i++ & 255], point)); });
}

void RaycastWrapped(benchmark::State& state) {
    Wrapped wrapped;
    size_t i = 0;
    Engine::RaycastHit hit;
    CountAllocations(state, [&] {
        const auto& ray = Layout().rays[i++ & 255];
        // The wrapper takes origin, direction and length; the raw side works out the ray's end
        // point inside its own timed call.
        benchmark::DoNotOptimize(wrapped.physics.Raycast(ray.origin, ray.direction, hit, BenchLayout::RayLength));
    });
}

void OverlapRaw(benchmark::State& state) {
    RawBullet raw(Layout());
    size_t i = 0;
    CountAllocations(state, [&] {
        const glm::vec3& c = Layout().overlapCentres[i++ & 255];
        // Yields a count of contact points, while the wrapped query below fills a list of
        // colliders.
        benchmark::DoNotOptimize(raw.OverlapSphere({c.x, c.y, c.z}, BenchLayout::OverlapRadius));
    });
}

void OverlapWrapped(benchmark::State& state) {
    Wrapped wrapped;
    size_t i = 0;
    std::vector<Engine::Collider*> found;
    // Room made before counting starts, so up to 64 results need no growth of this list during the
    // measured queries.
    found.reserve(64);
    CountAllocations(state, [&] {
        wrapped.physics.OverlapSphere(Layout().overlapCentres[i++ & 255], BenchLayout::OverlapRadius, found);
        benchmark::DoNotOptimize(found.data());
    });
}

// Bodies start again from their places every 50 steps, so that they stay
// awake. Ours counts a frame's whole physics work at one step per frame.
void StepRaw(benchmark::State& state) {
    RawBullet raw(Layout());
    int steps = 0;
    for (auto _ : state) {
        // steps is raised before the test, so the first reset comes after 49 steps and later ones
        // 50 steps apart. Pausing the timer keeps the reset out of the result.
        if (++steps % 50 == 0) {
            state.PauseTiming();
            raw.Reset();
            state.ResumeTiming();
        }
        raw.Step();
    }
}

void StepWrapped(benchmark::State& state) {
    Wrapped wrapped;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 50 == 0) {
            state.PauseTiming();
            wrapped.Reset();
            state.ResumeTiming();
        }
        wrapped.physics.OnFrameBegin();
        // The same 0.02 s as RawBullet::Step, so both sides simulate equal time per iteration.
        wrapped.physics.OnFixedStep(0.02f);
    }
}

// The part of the above that finds moves by code: 250 placements compared.
void SyncWrapped(benchmark::State& state) {
    Wrapped wrapped;
    // The bench moves nothing between calls, so this is the cost of comparing when no object has
    // been moved by code.
    for (auto _ : state) wrapped.physics.SyncTransforms();
}

}  // namespace

BENCHMARK(RaycastRaw);
BENCHMARK(RaycastWrapped);
BENCHMARK(OverlapRaw);
BENCHMARK(OverlapWrapped);
BENCHMARK(StepRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepWrapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncWrapped)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
