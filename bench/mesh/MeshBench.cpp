// Cost of the mesh kits on a posed character: cutting it in two (geometry
// alone, and the whole cut with caps, pieces, hull colliders and rigid
// bodies), and bending it with one magnet each frame. Beside them, a plain
// loop that only transforms the same vertices: the floor of any such cost.
#include <benchmark/benchmark.h>

#include "../support/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/mesh/deformation/DeformableMesh.h"
#include "engine/mesh/deformation/MagnetDeformer.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "fixtures/mesh/HumanoidModel.h"

namespace {

using namespace Engine;

// The humanoid's detail is each benchmark's argument: 20 makes about 2,000
// triangles, 45 about 10,000, 26 about 2,000 vertices.

// The floor: every vertex through one matrix, as skinning does at the least.
void TransformOnly(benchmark::State& state) {
    World world;
    auto model = Fixtures::MakeHumanoid(world, int(state.range(0)));
    const auto& vertices = model.mesh->vertices();
    std::vector<glm::vec3> out(vertices.size());
    glm::mat4 m = glm::rotate(glm::mat4(1), 0.3f, glm::vec3(0, 1, 0));
    for (auto _ : state) {
        m[3].x += 1e-6f;
        for (size_t i = 0; i < vertices.size(); ++i) out[i] = glm::vec3(m * glm::vec4(vertices[i], 1));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(vertices.size());
    state.counters["triangles"] = double(model.mesh->triangleCount());
}
BENCHMARK(TransformOnly)->Arg(20)->Arg(45)->Arg(26)->Unit(benchmark::kMicrosecond);

// The cut's geometry: split, section loops, caps, volumes.
void SliceGeometry(benchmark::State& state) {
    World world;
    auto model = Fixtures::MakeHumanoid(world, int(state.range(0)));
    Fixtures::Pose(model);
    MeshData posed = MeshData::Of(model.skin->posedMesh());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        MeshSlice slice = MeshSlicer::Slice(posed, {0, 0.6f, 0}, {0.18f, 1, 0});
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(slice.cut);
    }
    state.counters["triangles"] = double(posed.triangles.size() / 3);
    state.counters["allocations"] = double(allocations) / double(state.iterations());
}
BENCHMARK(SliceGeometry)->Arg(20)->Arg(45)->Unit(benchmark::kMicrosecond);

// The whole cut as the game asks for it: the request (taking the pose) and
// its completion (two pieces with meshes, renderers, hull colliders and
// rigid bodies in the physics world). Removing the pieces is not timed.
void SliceCharacter(benchmark::State& state) {
    World world;
    auto model = Fixtures::MakeHumanoid(world, int(state.range(0)));
    Fixtures::Pose(model);
    uint64_t allocations = 0;
    bool cut = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto* slicer = model.root->AddComponent<CharacterSlicer>();
        model.skin->enabled(true);
        state.ResumeTiming();
        const uint64_t before = AllocationCount();
        slicer->Slice({0, 0.6f, 0}, {0.18f, 1, 0}, 0, [&](const CharacterSliceResult& r) { cut = r.cut; });
        slicer->CompleteBefore(UINT64_MAX);
        allocations += AllocationCount() - before;
        state.PauseTiming();
        for (SceneObject* piece : slicer->pieces()) world.DestroyImmediate(piece);
        world.DestroyImmediate(slicer);
        state.ResumeTiming();
    }
    if (!cut) state.SkipWithError("no cut");
    state.counters["triangles"] = double(model.mesh->triangleCount());
    state.counters["allocations"] = double(allocations) / double(state.iterations());
}
BENCHMARK(SliceCharacter)->Arg(20)->Arg(45)->Unit(benchmark::kMicrosecond);

// A body of some 2,000 vertices posed each frame (one part turning), with
// and without a magnet whose strength grows each frame.
struct PosedBody {
    explicit PosedBody(bool magnet) {
        model = Fixtures::MakeHumanoid(world, 26);
        if (!magnet) return;
        auto* deformable = model.root->AddComponent<DeformableMesh>();
        deformable->recalculateNormals(false);
        SceneObject* object = world.CreateObject("Deformer");
        object->transform().position({0, 0.6f, 0});
        this->magnet = object->AddComponent<MagnetDeformer>();
        deformable->AddDeformer(this->magnet);
        this->deformable = deformable;
    }
    void Frame() {
        model.parts[3]->localEulerAngles({0, 0, angle += 0.5f});
        if (magnet) {
            magnet->strength(std::fmod(angle, 50.0f) / 100);
            deformable->Apply();
        } else {
            benchmark::DoNotOptimize(model.skin->posedMesh().vertexCount());
        }
    }
    World world;
    Fixtures::HumanoidModel model;
    DeformableMesh* deformable = nullptr;
    MagnetDeformer* magnet = nullptr;
    float angle = 0;
};

void SkinOnly(benchmark::State& state) {
    PosedBody body(false);
    for (auto _ : state) body.Frame();
    state.counters["vertices"] = double(body.model.mesh->vertexCount());
}
BENCHMARK(SkinOnly)->Unit(benchmark::kMicrosecond);

void SkinAndMagnet(benchmark::State& state) {
    PosedBody body(true);
    for (auto _ : state) body.Frame();
    state.counters["vertices"] = double(body.model.mesh->vertexCount());
}
BENCHMARK(SkinAndMagnet)->Unit(benchmark::kMicrosecond);

// The magnet's own work on the posed vertices, without the posing around it.
void MagnetOnly(benchmark::State& state) {
    PosedBody body(true);
    body.magnet->strength(0.3f);
    body.magnet->Capture();
    const std::vector<glm::vec3> posed = body.model.skin->posedMesh().vertices();
    std::vector<glm::vec3> vertices = posed;
    for (auto _ : state) {
        std::copy(posed.begin(), posed.end(), vertices.begin());
        body.magnet->Deform(vertices);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = double(posed.size());
}
BENCHMARK(MagnetOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
