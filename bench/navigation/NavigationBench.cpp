// Navigation beside raw Recast/Detour on the same level: a 60 x 200 floor
// with 20 box obstacles. Run: build/<dir>/bench/navigation/bench_navigation
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <array>
#include <cmath>

#include "RawRecast.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace {

// The fixed seed gives the same obstacles in each run, which keeps results comparable.
Engine::NavMeshGeometry Level() {
    Engine::NavMeshGeometry geometry;
    geometry.AddBox({0, -0.5f, 0}, {30, 0.5f, 100});
    uint32_t seed = 12345;
    auto next = [&seed](float low, float high) {
        // A linear congruential step that wraps at 32 bits. The top 24 bits, which a float holds
        // exactly, become a fraction from 0 up to but not including 1: the first draw is about
        // 0.0204, so the first x is about -23.98.
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < 20; ++i) {
        float x = next(-25, 25), z = next(-95, 95);
        // Centre and half extents: boxes 2 high standing on the floor, 2 to 4 wide and 2 to 6
        // deep. Braces fix the order of the two draws, which a plain argument list would not.
        geometry.AddBox({x, 1, z}, {1 + next(0, 1), 1, 1 + next(0, 2)});
    }
    return geometry;
}

// Built on the first call and then shared, so the raw and engine benchmarks work on identical
// geometry.
const Engine::NavMeshGeometry& TheLevel() {
    static const Engine::NavMeshGeometry level = Level();
    return level;
}

Engine::NavMeshSettings WithCellSize(float cellSize) {
    Engine::NavMeshSettings settings;
    settings.cellSize = cellSize;
    return settings;
}

// Start and end points about 30 units apart, some of them round obstacles.
const std::array<std::pair<glm::vec3, glm::vec3>, 4> PathEnds = {{
    {{-20, 0, -40}, {5, 0, -23}},
    {{10, 0, 20}, {-10, 0, 42}},
    {{0, 0, -80}, {0, 0, -50}},
    {{25, 0, 60}, {0, 0, 75}},
}};

// Benchmark arguments are integers, so 3, 4 and 5 stand for cell sizes of 0.3, 0.4 and 0.5.
// Freeing the mesh is part of the timed loop.
void BM_BakeRaw(benchmark::State& state) {
    Engine::NavMeshSettings settings = WithCellSize(state.range(0) / 10.0f);
    for (auto _ : state) {
        dtNavMesh* mesh = RawRecast::Bake(TheLevel(), settings);
        benchmark::DoNotOptimize(mesh);
        dtFreeNavMesh(mesh);
    }
}
BENCHMARK(BM_BakeRaw)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Bake(benchmark::State& state) {
    Engine::NavMeshBuilder builder(WithCellSize(state.range(0) / 10.0f));
    for (auto _ : state) {
        auto mesh = builder.Build(TheLevel());
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_Bake)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_PathRaw(benchmark::State& state) {
    dtNavMesh* mesh = RawRecast::Bake(TheLevel(), {});
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtQueryFilter filter;
    // Half extents of the box searched around a point for its nearest polygon.
    const float extents[3] = {2, 4, 2};
    dtPolyRef polys[512];
    float corners[512 * 3];
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = PathEnds[i++ % PathEnds.size()];
        dtPolyRef start, end;
        float a[3], b[3];
        // Both ends are first snapped onto the mesh; findPath then gives the corridor of polygons,
        // and findStraightPath pulls it tight into corners.
        query->findNearestPoly(&from.x, extents, &filter, &start, a);
        query->findNearestPoly(&to.x, extents, &filter, &end, b);
        int count = 0, cornerCount = 0;
        query->findPath(start, end, a, b, &filter, polys, &count, 512);
        query->findStraightPath(a, b, polys, count, corners, nullptr, nullptr, &cornerCount, 512);
        benchmark::DoNotOptimize(cornerCount);
    }
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}
BENCHMARK(BM_PathRaw);

void BM_Path(benchmark::State& state) {
    auto mesh = Engine::NavMeshBuilder().Build(TheLevel());
    // One path object serves all iterations, so storage it keeps can be reused.
    Engine::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = PathEnds[i++ % PathEnds.size()];
        mesh->FindPath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    // The length of the last path found, not an average over the four pairs.
    state.counters["length"] = path.Length();
}
BENCHMARK(BM_Path);

// 50 agents in a block walking up and down the level, turning back every
// ten seconds; one iteration is one frame of 1/60 s.
constexpr int Agents = 50;
// At 3.5 units a second a leg covers at most 35 units. The first goal is 30 away, but later ones
// lie on the far side of the start, up to 60 away, so agents may turn back before arriving.
constexpr int FramesPerLeg = 600;
// Ten columns by five rows, 3 apart; i / 10 is meant as integer division. Agent 49 starts at (15,
// 0, 6).
glm::vec3 AgentStart(int i) { return {-12 + 3.0f * (i % 10), 0, -6 + 3.0f * (i / 10)}; }
glm::vec3 AgentGoal(int i, int leg) { return AgentStart(i) + glm::vec3(0, 0, leg % 2 ? -30 : 30); }

void BM_CrowdRaw(benchmark::State& state) {
    dtNavMesh* mesh = RawRecast::Bake(TheLevel(), {});
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(64, 2, mesh);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2;
    params.maxAcceleration = 8;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6;
    params.pathOptimizationRange = 15;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // The crowd hands out its settings read-only, so they are copied, changed and set again in
    // slot 0, the one the zeroed params select.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    // An empty crowd gives out indices from 0 upwards, so i also names the agent in retarget.
    for (int i = 0; i < Agents; ++i) {
        glm::vec3 start = AgentStart(i);
        crowd->addAgent(&start.x, &params);
    }
    const float extents[3] = {2, 4, 2};
    auto retarget = [&](int leg) {
        for (int i = 0; i < Agents; ++i) {
            glm::vec3 goal = AgentGoal(i, leg);
            dtPolyRef ref;
            float nearest[3];
            // A move target needs a polygon reference and a point on the mesh, so the goal is
            // snapped first.
            crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
            crowd->requestMoveTarget(i, ref, nearest);
        }
    };
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 sets the first goals and frame 600 turns the agents back; this cost is inside
        // the timing.
        if (frame % FramesPerLeg == 0) retarget(frame / FramesPerLeg);
        crowd->update(1 / 60.0f, nullptr);
        ++frame;
    }
    dtFreeCrowd(crowd);
    dtFreeNavMesh(mesh);
}
BENCHMARK(BM_CrowdRaw)->Unit(benchmark::kMicrosecond);

void BM_Crowd(benchmark::State& state) {
    auto mesh = Engine::NavMeshBuilder().Build(TheLevel());
    Engine::NavCrowd crowd(*mesh, 64, 2);
    for (int i = 0; i < Agents; ++i) crowd.Add(AgentStart(i), {});
    int frame = 0;
    for (auto _ : state) {
        // The same schedule as in BM_CrowdRaw, also timed, with the loop index again naming the
        // agent.
        if (frame % FramesPerLeg == 0)
            for (int i = 0; i < Agents; ++i) crowd.SetDestination(i, AgentGoal(i, frame / FramesPerLeg));
        crowd.Update(1 / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_Crowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
