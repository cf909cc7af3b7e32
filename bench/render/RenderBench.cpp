// Per-frame cost of preparing a camera's draws: gathering and batching a
// level's worth of mesh renderers, and posing a character's skinned mesh.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace Engine;

// Lays out the tiles in rows of 20 and rebuilds one draw list from them in each iteration. Shape
// and material both follow from the index, so only four pairs occur: spheres with materials 0 and
// 2, boxes with 1 and 3.
void DrawListBuild(benchmark::State& state) {
    World world;
    Material materials[4];
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* object = world.CreateObject("tile");
        // Tile 45 lands at x = 5, z = 2.
        object->transform().position({float(i % 20), 0, float(i / 20)});
        object->AddComponent<MeshFilter>()->primitive(i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere);
        object->AddComponent<MeshRenderer>()->sharedMaterial(&materials[i % 4]);
    }
    DrawList list;
    for (auto _ : state) {
        list.Build(world, *camera);
        benchmark::DoNotOptimize(list.drawCalls());
    }
    state.counters["drawCalls"] = list.drawCalls();
}
// 5 rows of tiles, then 50.
BENCHMARK(DrawListBuild)->Arg(100)->Arg(1000);

// A character of 12 parts with a 2,000-vertex body, one part moving each frame.
void SkinnedPose(benchmark::State& state) {
    World world;
    auto* root = world.CreateObject("Model");
    std::vector<Transform*> parts;
    // All parts hang directly from the root, so turning one does not move another.
    for (int b = 0; b < 12; ++b) parts.push_back(&world.CreateObject("part", &root->transform())->transform());
    auto body = PrimitiveMesh::Sphere(0.5f, 48, 40);
    std::vector<int> bones(body->vertexCount());
    // Ties each vertex to one part in turn: vertex 13 follows part 1. Neighbouring vertices thus
    // belong to different parts.
    for (size_t i = 0; i < bones.size(); ++i) bones[i] = int(i % 12);
    body->boneIndices(bones);
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh(body.get());
    skin->bones(parts);
    float angle = 0;
    for (auto _ : state) {
        // The angle grows by a degree each time, so posedMesh is asked for a changed pose in each
        // iteration.
        parts[3]->localEulerAngles({0, angle += 1, 0});
        benchmark::DoNotOptimize(skin->posedMesh().vertexCount());
    }
    state.counters["vertices"] = double(body->vertexCount());
}
BENCHMARK(SkinnedPose);

}  // namespace

BENCHMARK_MAIN();
