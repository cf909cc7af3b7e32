#pragma once
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class Canvas;

// The enabled canvases of a world, kept as they enable and disable, so that
// a frame finds them without searching every object of the scene.
class CanvasRegistry final : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Canvases;
    explicit CanvasRegistry(World& world) : WorldSystem(world) {}

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // The active root canvases, bottom first: world space, then camera
    // space, then overlay; by sortingOrder within a render mode, then in
    // scene order.
    std::vector<Canvas*> RootsInDrawingOrder() const;

private:
    std::vector<Canvas*> _canvases;
};

}  // namespace Engine
