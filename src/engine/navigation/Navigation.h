#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace Engine {

class Collider;
class NavCrowd;
class NavMesh;
class NavMeshAgent;

// A world's navigation: the navigation mesh of the loaded scene and the
// crowd of enabled navigation agents on it. Get it with world.System<Navigation>().
//
// The mesh is baked when a scene has loaded, from the static colliders
// (enabled, not triggers, not part of a rigid body) on the layers the
// project's "navigation" section names as walkable, together with the
// geometry registered here by code. A world that never loads a scene bakes
// before its first navigation step, or when Bake is called.
//
// Once per frame, after the per-frame calls, routines and delayed calls, the
// crowd searches the paths asked for, steers every agent round the others and
// moves the agents' transforms.
class Navigation : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Navigation;
    explicit Navigation(World& world);
    ~Navigation() override;

    // From the project's "navigation" section (names as in NavMeshSettings).
    const NavMeshSettings& settings() const { return _settings; }

    // Geometry baked with the colliders; it stays across scene loads until cleared.
    void AddStaticBox(const glm::vec3& center, const glm::vec3& halfExtents,
                      const glm::quat& rotation = {1, 0, 0, 0}, bool walkable = true);
    void AddStaticGeometry(const NavMeshGeometry& geometry);
    void ClearStaticGeometry() { _staticGeometry.Clear(); }

    // Bakes now; enabled agents move onto the new mesh and ask again for their
    // destinations. False (and no mesh) when nothing is walkable.
    bool Bake();
    bool baked() const { return _baked; }
    // The current mesh, or none.
    const NavMesh* navMesh() const { return _mesh.get(); }

    void OnSceneLoaded() override { Bake(); }
    void OnUpdate() override;

    // Agents join when enabled and leave when disabled.
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    NavCrowd* crowd() const { return _crowd.get(); }

private:
    void CollectColliders(NavMeshGeometry& geometry) const;
    static void AddCollider(const Collider& collider, NavMeshGeometry& geometry);
    void MakeCrowd(int capacity);
    void Place(NavMeshAgent& agent);

    NavMeshSettings _settings;
    NavMeshGeometry _staticGeometry;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<NavMeshAgent*> _agents;  // enabled ones; each leaves before it is destroyed
    bool _baked = false;
};

}  // namespace Engine
