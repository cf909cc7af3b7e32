#pragma once
#include <glm/glm.hpp>

struct ImDrawData;
struct ImGuiContext;

namespace Engine {

class World;

// The immediate-mode GUI pass: one Dear ImGui context, and each frame the
// components' OnGUI calls between the GUI's new frame and its render. It
// needs no window: a platform back end feeds input before Run and draws
// the returned data after it.
class GuiPass {
public:
    GuiPass();
    ~GuiPass();
    GuiPass(const GuiPass&) = delete;
    GuiPass& operator=(const GuiPass&) = delete;

    ImGuiContext* context() const { return _context; }
    // Lays out one GUI frame over a display of `size` pixels; `deltaTime` in
    // seconds (a tiny positive value is used when it is not).
    ImDrawData* Run(World& world, const glm::vec2& size, float deltaTime);

private:
    ImGuiContext* _context;
};

}  // namespace Engine
