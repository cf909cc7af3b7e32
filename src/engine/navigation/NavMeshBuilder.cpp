/*
 * Runs a bake as one chain inside Build: settings become voxel units, triangles are rasterised
 * into a heightfield, and regions, contours, polygons and height detail are derived from it in
 * turn, so the steps depend on their order. Recast's data lives in a local Intermediates and ends
 * with the call. What survives is the Detour mesh, query, filter and search box held by
 * NavMesh::Impl. A failing step leaves through Fail, which pairs the null result with a message.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/navigation/NavMeshImpl.h"

namespace Engine {

namespace {
// Polygon flag every walkable polygon carries; the default query filter accepts it.
constexpr unsigned short WalkFlag = 1;
// Detour's own limit as well: dtCreateNavMeshData refuses polygons with more vertices.
constexpr int VerticesPerPolygon = 6;

// Recast's intermediate results, freed whichever way the bake ends.
struct Intermediates {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Intermediates() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};
}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Fail(std::string message) {
    _error = std::move(message);
    return nullptr;
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry) {
    _error.clear();
    if (geometry.empty()) return Fail("no geometry");
    const NavMeshSettings& s = _settings;
    // False turns off Recast's log and timers, so a failure is reported through error() alone.
    rcContext context(false);
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded against the agent, so it never gets more room than it needs: with cells 0.2 wide and
    // 0.3 high, height 2 becomes 7 cells, climb 0.4 becomes 1 and radius 0.5 becomes 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    config.maxSimplificationError = s.edgeMaxError;
    // Recast counts region areas in cells while the settings give a side length: 8 means 64 cells.
    config.minRegionArea = s.regionMinSize * s.regionMinSize;
    config.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    config.maxVertsPerPoly = VerticesPerPolygon;
    // Recast takes either 0, which turns height sampling off, or at least 0.9 cells.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    glm::vec3 low = geometry.boundsMin(), high = geometry.boundsMax();
    // Room above the highest floor for an agent to stand in.
    high.y += s.agentHeight;
    rcVcopy(config.bmin, &low.x);
    rcVcopy(config.bmax, &high.x);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    Intermediates r;
    if (!rcCreateHeightfield(&context, *r.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return Fail("heightfield");
    const int triangles = geometry.triangleCount();
    std::vector<unsigned char> areas(triangles, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices(), geometry.vertexCount(),
                            geometry.triangles(), triangles, areas.data());
    // The geometry's own marks can only take walkability away, after the slope test has granted
    // it. Such triangles are still rasterised, so they go on blocking the space they fill.
    if (!geometry.allWalkable())
        for (int i = 0; i < triangles; ++i)
            if (!geometry.walkable()[i]) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&context, geometry.vertices(), geometry.vertexCount(), geometry.triangles(),
                              areas.data(), triangles, *r.solid, config.walkableClimb))
        return Fail("rasterise");
    // Must run before the ledge filter, since it can make spans walkable again that the ledge
    // filter has ruled out.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *r.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *r.solid, *r.compact))
        return Fail("compact heightfield");
    // Pulls the walkable area back from walls and edges by the agent's radius, so later searches
    // can treat the agent as a point.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *r.compact)) return Fail("erode");
    // rcBuildRegions grows its regions from these distances and needs them first.
    if (!rcBuildDistanceField(&context, *r.compact)) return Fail("distance field");
    if (!rcBuildRegions(&context, *r.compact, 0, config.minRegionArea, config.mergeRegionArea))
        return Fail("regions");
    if (!rcBuildContours(&context, *r.compact, config.maxSimplificationError, config.maxEdgeLen, *r.contours))
        return Fail("contours");
    if (!rcBuildPolyMesh(&context, *r.contours, config.maxVertsPerPoly, *r.polygons)) return Fail("polygons");
    if (!rcBuildPolyMeshDetail(&context, *r.polygons, *r.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *r.detail))
        return Fail("height detail");
    if (r.polygons->npolys == 0) return Fail("nothing walkable");

    // Recast leaves the flags at zero, which matches no include mask: without this step queries
    // would find no polygon.
    for (int i = 0; i < r.polygons->npolys; ++i)
        r.polygons->flags[i] = r.polygons->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = r.polygons->verts;
    params.vertCount = r.polygons->nverts;
    params.polys = r.polygons->polys;
    params.polyAreas = r.polygons->areas;
    params.polyFlags = r.polygons->flags;
    params.polyCount = r.polygons->npolys;
    params.nvp = r.polygons->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // World units here, unlike the cell counts in config; the vertices stay in cells, and cs and
    // ch scale them back.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, r.polygons->bmin);
    rcVcopy(params.bmax, r.polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Copies everything into one new block, so the Recast data may be freed when Build returns.
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("navigation data");

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds; until then it must be
    // freed here.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("navigation mesh");
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, NavMesh::Impl::MaxSearchNodes)))
        return Fail("navigation query");
    impl->filter.setIncludeFlags(WalkFlag);
    impl->filter.setExcludeFlags(0);
    // Half sizes of the box in which points are matched to the mesh. The minimums apply to small
    // agents: radius 0.5 gives 2 and radius 1 gives 4 sideways, while height 3 gives 6 up and
    // down.
    impl->extents[0] = impl->extents[2] = std::max(2.0f, s.agentRadius * 4);
    impl->extents[1] = std::max(4.0f, s.agentHeight * 2);
    impl->polygons = r.polygons->npolys;
    return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace Engine
