#pragma once
// Private to the navigation module: the Detour objects behind a NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavMesh.h"

namespace Engine {

struct NavMesh::Impl {
    static constexpr int MaxPathPolygons = 512;
    static constexpr int MaxSearchNodes = 4096;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float extents[3] = {2, 4, 2};
    int polygons = 0;
    // Search scratch, reused by every query (all queries run on the main thread).
    dtPolyRef path[MaxPathPolygons];
    float corners[MaxPathPolygons * 3];

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

}  // namespace Engine
