#pragma once
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class CharacterSlicer;

// Completes the cuts asked for in earlier frames, at the start of a frame
// (before the physics steps, so launched pieces move in that frame). A cut
// costs a third of a millisecond or more, so at most `BodiesPerFrame`
// bodies are cut in one frame; the others wait for the next, in the order
// they were asked for (twenty enemies cut by one sweep take seven frames).
class SlicingSystem : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Slicing;
    static constexpr int BodiesPerFrame = 3;
    explicit SlicingSystem(World& world) : WorldSystem(world) {}
    void Add(CharacterSlicer& slicer);
    void OnFrameBegin() override;

private:
    std::vector<Ref<CharacterSlicer>> _waiting;
};

}  // namespace Engine
