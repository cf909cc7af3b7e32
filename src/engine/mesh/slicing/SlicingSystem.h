#pragma once
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class CharacterSlicer;

// Completes the cuts asked for in earlier frames, at the start of a frame
// (before the physics steps, so launched pieces move in that frame).
class SlicingSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Slicing;
    explicit SlicingSystem(World& world) : WorldSystem(world) {}
    void Add(CharacterSlicer& slicer);
    void OnFrameBegin() override;

private:
    std::vector<Ref<CharacterSlicer>> _waiting;
};

}  // namespace Engine
