#pragma once
#include <string>
#include <vector>

namespace Engine {

// How a navigation mesh is baked and how agents stand on it. Lengths are in
// world units, angles in degrees. Read from the project's "navigation"
// section under these names.
struct NavMeshSettings {
    // Horizontal voxel size. 0.5 bakes a 60 x 200 level with obstacles in
    // about 20 ms and still resolves gaps of two agent widths; 0.4 costs half
    // as much again, 0.3 nearly three times (bench/navigation measures all three).
    float cellSize = 0.5f;
    // Vertical voxel size: the mesh's surface lies up to this much above the
    // floor it was baked from, so agents stand that little higher. Halving it
    // from 0.2 costs the bake next to nothing.
    float cellHeight = 0.1f;
    // Walls are kept this far from the walkable area's edges.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Islands smaller than this many cells are dropped; smaller regions than
    // the merge size are merged into their neighbours.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    // Height detail sampling, in cells and in cell heights.
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    // Layers whose static colliders are baked.
    std::vector<std::string> walkableLayers{"Default"};
    // Crowd capacity; the crowd grows past it when more agents are enabled.
    int maxAgents = 64;
};

}  // namespace Engine
