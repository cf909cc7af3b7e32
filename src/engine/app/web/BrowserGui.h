#pragma once
#include <glm/glm.hpp>

#include "engine/imgui/GuiPass.h"

namespace Engine {

class World;

// The GUI pass on the page: fed the primary pointer in CSS pixels, drawn by
// Dear ImGui's OpenGL 3 back end (GLSL ES 3.00) over the whole canvas.
class BrowserGui {
public:
    BrowserGui();
    ~BrowserGui();
    BrowserGui(const BrowserGui&) = delete;
    BrowserGui& operator=(const BrowserGui&) = delete;

    // Runs the components' OnGUI over a canvas of `cssSize` and draws the result.
    void Draw(World& world, const glm::vec2& cssSize, const glm::vec2& pixelsPerCss, const glm::vec2& pointer,
              bool pointerHeld, float deltaTime);

private:
    GuiPass _pass;
};

}  // namespace Engine
