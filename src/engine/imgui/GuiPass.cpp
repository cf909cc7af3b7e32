/*
 * Owns one Dear ImGui context and runs a complete GUI frame in it, returning the draw data.
 */
#include "engine/imgui/GuiPass.h"

#include <imgui.h>

#include "engine/core/World.h"

namespace Engine {

GuiPass::GuiPass() : _context(ImGui::CreateContext()) {
    // CreateContext leaves an already current context in place, so this one is selected
    // explicitly.
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    unsigned char* pixels;
    int width, height;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // built now; a back end uploads it
}

GuiPass::~GuiPass() { ImGui::DestroyContext(_context); }

ImDrawData* GuiPass::Run(World& world, const glm::vec2& size, float deltaTime) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(size.x, size.y);
    // Dear ImGui requires a positive time step after its first frame.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    world.RunGuiPass();
    ImGui::Render();
    // The context owns this data, which stays valid until the next NewFrame.
    return ImGui::GetDrawData();
}

}  // namespace Engine
