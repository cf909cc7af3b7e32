#include "engine/ui/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

std::vector<Canvas*> LayOutCanvases(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->renderMode() != b->renderMode()) return int(a->renderMode()) > int(b->renderMode());
        return a->sortingOrder() < b->sortingOrder();
    });
    const glm::vec2 screen = world.input().screenSize();
    for (Canvas* canvas : canvases) canvas->UpdateLayout(screen);
    return canvases;
}

std::vector<CanvasDrawList> CollectCanvasDrawLists(World& world) {
    std::vector<CanvasDrawList> lists;
    for (Canvas* canvas : LayOutCanvases(world)) {
        lists.push_back({canvas, {}});
        canvas->Collect(lists.back().items);
    }
    return lists;
}

}  // namespace Engine
