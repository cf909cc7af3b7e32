#pragma once
#include <memory>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace Engine {

// Bakes a navigation mesh from a triangle soup: voxelises it at the
// settings' cell size, keeps the spans an agent of the settings' size can
// stand in, and turns their regions into convex polygons with height detail.
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshSettings settings = {}) : _settings(std::move(settings)) {}

    // The baked mesh, or null when nothing in the geometry is walkable (or a
    // step of the bake failed: error() says which).
    std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry);
    const std::string& error() const { return _error; }
    const NavMeshSettings& settings() const { return _settings; }

private:
    std::unique_ptr<NavMesh> Fail(std::string message);

    NavMeshSettings _settings;
    std::string _error;
};

}  // namespace Engine
