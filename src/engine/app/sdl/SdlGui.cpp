/*
 * Connects Dear ImGui's SDL2 and OpenGL 3 back ends to the GUI pass. The back ends work on
 * whichever ImGui context is current, so each method first selects the pass's own. Events go in
 * through Handle, and Draw then runs the pass and renders its output.
 */
#include "engine/app/sdl/SdlGui.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/app/sdl/SdlWindow.h"

namespace Engine {

SdlGui::SdlGui(const SdlWindow& window) : _window(window) {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplSDL2_InitForOpenGL(window.window(), window.context());
    // The shader version has to suit the context: GLSL ES 3.00 for GLES 3.0, GLSL 3.30 for desktop
    // 3.3 core.
    ImGui_ImplOpenGL3_Init(window.gles() ? "#version 300 es" : "#version 330 core");
}

SdlGui::~SdlGui() {
    // The pass is a member and still alive here, so its context can be used. The window's GL
    // context must also still exist.
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
}

void SdlGui::Handle(const SDL_Event& event) {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void SdlGui::Draw(World& world, float deltaTime) {
    ImGui::SetCurrentContext(_pass.context());
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    glm::vec2 size = _window.pointSize();
    ImDrawData* data = _pass.Run(world, size, deltaTime);
    // Null or empty draw data skips the GL work.
    if (data && data->CmdListsCount > 0) ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace Engine
