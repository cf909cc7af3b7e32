#include "engine/mesh/slicing/SlicingSystem.h"

#include <algorithm>

#include "engine/mesh/slicing/CharacterSlicer.h"

namespace Engine {

void SlicingSystem::Add(CharacterSlicer& slicer) {
    // Compared through get(): clang finds Ref == T* ambiguous among its rewritten candidates.
    auto same = [&slicer](const Ref<CharacterSlicer>& waiting) { return waiting.get() == &slicer; };
    if (std::none_of(_waiting.begin(), _waiting.end(), same)) _waiting.emplace_back(&slicer);
}

void SlicingSystem::OnFrameBegin() {
    if (_waiting.empty()) return;
    const uint64_t frame = world().time().frameCount;
    // Callbacks may ask for new cuts: those join the list and wait for the next frame.
    std::vector<Ref<CharacterSlicer>> due = _waiting;
    int bodies = 0;
    for (const auto& slicer : due) {
        if (!slicer || !slicer->DueBefore(frame)) continue;
        if (bodies++ == BodiesPerFrame) break;
        slicer->CompleteBefore(frame);
    }
    std::erase_if(_waiting, [](const Ref<CharacterSlicer>& slicer) { return !slicer || !slicer->pending(); });
}

}  // namespace Engine
