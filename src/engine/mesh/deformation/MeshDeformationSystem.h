#pragma once
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class DeformableMesh;

// Bends every enabled deformable mesh once a frame, after the animation
// controllers and tweens have posed this frame and before particle effects
// emit from the surfaces and anything is drawn.
class MeshDeformationSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Deformation;
    explicit MeshDeformationSystem(World& world) : WorldSystem(world) {}
    void Add(DeformableMesh& mesh);
    void Remove(DeformableMesh& mesh);
    void OnUpdate() override;

private:
    std::vector<DeformableMesh*> _meshes;  // enabled ones: each leaves in its OnDisable
};

}  // namespace Engine
