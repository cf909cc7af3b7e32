/*
 * Runs an ImGui pass over a world without a window and checks what comes back: draw data, the
 * display size and a counted button press. The component counts its OnGUI calls and presses, while
 * the test plays the mouse by writing to ImGuiIO between passes.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/core/World.h"
#include "engine/imgui/GuiPass.h"

namespace {

// A full-screen window with one button, as a debug screen lays it out.
struct ButtonWindow : Engine::Component {
    int passes = 0;
    int presses = 0;
    void OnGUI() override {
        ++passes;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("debug", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::SetCursorPos(ImVec2(10, 10));
        if (ImGui::Button("Close", ImVec2(200, 80))) ++presses;
        ImGui::End();
    }
};

TEST(GuiPassTest, RunsTheComponentsOnGuiAndReportsButtonPresses) {
    Engine::World world;
    auto* window = world.CreateObject("debug")->AddComponent<ButtonWindow>();
    Engine::GuiPass pass;
    // GetIO needs a current ImGui context, so it is read after the GuiPass has been constructed.
    ImGuiIO& io = ImGui::GetIO();

    ImDrawData* data = pass.Run(world, {540, 960}, 1.0f / 60);
    EXPECT_EQ(window->passes, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 0);
    EXPECT_EQ(data->DisplaySize.x, 540);

    // Press and release over the button: pressed in the pass of the release.
    io.MousePos = ImVec2(100, 50);
    pass.Run(world, {540, 960}, 1.0f / 60);
    io.MouseDown[0] = true;
    pass.Run(world, {540, 960}, 1.0f / 60);
    io.MouseDown[0] = false;
    pass.Run(world, {540, 960}, 1.0f / 60);
    EXPECT_EQ(window->presses, 1);

    window->enabled(false);
    pass.Run(world, {540, 960}, 1.0f / 60);
    // One pass before the mouse input and three with it make 4; the disabled component adds none.
    EXPECT_EQ(window->passes, 4);
}

}  // namespace
