#pragma once
#include <vector>

#include "engine/ui/Canvas.h"

namespace Engine {

class World;

// The widgets of one canvas in drawing order, bottom first. Items with a
// colour alpha of 0 are listed (they may catch the pointer); drawing skips them.
struct CanvasDrawList {
    Canvas* canvas;
    std::vector<CanvasItem> items;
};

// Every active root canvas, laid out for the world's screen size, bottom
// first: world space, then camera space, then overlay; by sortingOrder
// within a render mode, then in scene order.
std::vector<Canvas*> LayOutCanvases(World& world);
// The same canvases with their widgets, for drawing and pointer routing.
std::vector<CanvasDrawList> CollectCanvasDrawLists(World& world);

}  // namespace Engine
