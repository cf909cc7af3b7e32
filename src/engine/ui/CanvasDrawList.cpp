/*
 * Refreshes the layout of the root canvases for the current screen size, then gathers each one's
 * widgets in the same order.
 */
#include "engine/ui/CanvasDrawList.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasRegistry.h"

namespace Engine {

std::vector<Canvas*> LayOutCanvases(World& world) {
    std::vector<Canvas*> canvases = world.System<CanvasRegistry>().RootsInDrawingOrder();
    const glm::vec2 screen = world.System<Input>().screenSize();
    for (Canvas* canvas : canvases) canvas->UpdateLayout(screen);
    return canvases;
}

std::vector<CanvasDrawList> CollectCanvasDrawLists(World& world) {
    std::vector<CanvasDrawList> lists;
    for (Canvas* canvas : LayOutCanvases(world)) {
        // The entry goes in first, so Collect writes straight into its final item list.
        lists.push_back({canvas, {}});
        canvas->Collect(lists.back().items);
    }
    return lists;
}

}  // namespace Engine
