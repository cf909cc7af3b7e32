/*
 * Bakes a single-tile Detour mesh by calling Recast step by step. Triangles become a voxel
 * heightfield, then regions, contours and polygons with height detail, and finally the tile data
 * Detour loads. Each intermediate is freed once the last step that reads it is done. The caller
 * owns the returned mesh and releases it with dtFreeNavMesh.
 */
#include "RawRecast.h"

#include <cmath>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace RawRecast {

dtNavMesh* Bake(const Engine::NavMeshGeometry& geometry, const Engine::NavMeshSettings& s) {
    rcContext context(false);
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxels never grant an agent more than
    // its settings do. A radius of 0.5 at cell size 0.3 becomes 2 cells.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells, while Recast wants an area: 8 becomes 64.
    c.minRegionArea = s.regionMinSize * s.regionMinSize;
    c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    glm::vec3 low = geometry.boundsMin(), high = geometry.boundsMax() + glm::vec3(0, s.agentHeight, 0);
    rcVcopy(c.bmin, &low.x);
    rcVcopy(c.bmax, &high.x);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);

    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
    // Zero marks a triangle as unwalkable; the next call raises those that are flat enough.
    std::vector<unsigned char> areas(geometry.triangleCount(), 0);
    rcMarkWalkableTriangles(&context, c.walkableSlopeAngle, geometry.vertices(), geometry.vertexCount(),
                            geometry.triangles(), geometry.triangleCount(), areas.data());
    rcRasterizeTriangles(&context, geometry.vertices(), geometry.vertexCount(), geometry.triangles(), areas.data(),
                         geometry.triangleCount(), *solid, c.walkableClimb);
    // This filter must precede the ledge filter, whose result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    // Pulling the edges in by the radius lets an agent be handled as a point from here on.
    rcErodeWalkableArea(&context, c.walkableRadius, *chf);
    rcBuildDistanceField(&context, *chf);
    rcBuildRegions(&context, *chf, 0, c.minRegionArea, c.mergeRegionArea);
    rcContourSet* contours = rcAllocContourSet();
    rcBuildContours(&context, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    // Detail heights are sampled from the compact heightfield, so it is freed only afterwards.
    rcBuildPolyMeshDetail(&context, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);

    // A default query filter skips polygons with no flag set, and Recast leaves them at zero.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in c.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Copies the arrays p points to into data, so both meshes can be freed next.
    dtCreateNavMeshData(&p, &data, &size);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    dtNavMesh* mesh = dtAllocNavMesh();
    // The flag hands data over to the mesh, which frees it with itself.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    return mesh;
}

}  // namespace RawRecast
