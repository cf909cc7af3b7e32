#pragma once
// The same bake and queries made on Recast and Detour directly, as the
// baseline the wrapper is measured against.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace RawRecast {

// Bakes with the same steps and settings as Engine::NavMeshBuilder; the
// caller frees the result with dtFreeNavMesh.
dtNavMesh* Bake(const Engine::NavMeshGeometry& geometry, const Engine::NavMeshSettings& settings);

}  // namespace RawRecast
