/*
 * Feeds the page's pointer and canvas scale into the ImGui context that `_pass` owns, runs the GUI
 * there and hands the result to OpenGL. Constructor, destructor and Draw each select that context
 * first, because ImGui and its back end act on whichever context is current.
 */
#include "engine/app/web/BrowserGui.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace Engine {

BrowserGui::BrowserGui() {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplOpenGL3_Init("#version 300 es");
}

BrowserGui::~BrowserGui() {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplOpenGL3_Shutdown();
}

void BrowserGui::Draw(World& world, const glm::vec2& cssSize, const glm::vec2& pixelsPerCss, const glm::vec2& pointer,
                      bool pointerHeld, float deltaTime) {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplayFramebufferScale = ImVec2(pixelsPerCss.x, pixelsPerCss.y);
    io.MousePos = ImVec2(pointer.x, pointer.y);
    io.MouseDown[0] = pointerHeld;
    ImDrawData* data = _pass.Run(world, cssSize, deltaTime);
    // With no draw data or no command lists, the canvas keeps what was drawn before.
    if (data && data->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace Engine
