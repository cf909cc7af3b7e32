/*
 * Keeps a list of canvases without duplicates and, on request, filters out the active roots and
 * sorts them for drawing.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
// Sibling indices from the root down: in lexicographic order, scene order.
std::vector<int> ScenePath(const SceneObject& object) {
    std::vector<int> path;
    // A parent's path is a prefix of its child's, so the parent sorts first; {0, 1} also comes
    // before {1}.
    for (const SceneObject* at = &object; at; at = at->parent()) path.push_back(at->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

void CanvasRegistry::Add(Canvas* canvas) {
    // A canvas added twice is kept once, so it cannot be drawn twice.
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), canvas), _canvases.end());
}

std::vector<Canvas*> CanvasRegistry::RootsInDrawingOrder() const {
    std::vector<Canvas*> roots;
    roots.reserve(_canvases.size());
    for (Canvas* canvas : _canvases)
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    // Scene order only breaks ties, so paths are made only for those.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Higher enum values are drawn first, so this relies on the numeric order of the render
        // modes, while sortingOrder below ascends.
        if (a->renderMode() != b->renderMode()) return int(a->renderMode()) > int(b->renderMode());
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return ScenePath(a->sceneObject()) < ScenePath(b->sceneObject());
    });
    return roots;
}

}  // namespace Engine
