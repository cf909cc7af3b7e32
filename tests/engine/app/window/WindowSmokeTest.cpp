/*
 * Renders a small scene for three frames in a real window, saves one frame as a PNG and probes its
 * pixels. The fixture builds the scene and clears the output path, RunWindowed drives the frames,
 * and Image::Load reads the result back. Overlay adds a GUI window and screen quads, so one
 * picture covers the sky, a lit mesh, flat quads, text and the GUI. Image rows count up from the
 * bottom, while ImGui places its window from the top.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include <unistd.h>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QuadBatch.h"

namespace {

using namespace Engine;

// A screen overlay: a red square at the bottom left and a line of text, and
// a small GUI window at the top right.
struct Overlay : Component, IQuadSource {
    void OnGUI() override {
        // Ten units from the top and 50 high, so the window spans rows 900 to 950 of the 960-row
        // image; the probe at 450, 925 hits its middle.
        ImGui::SetNextWindowPos(ImVec2(400, 10));
        ImGui::SetNextWindowSize(ImVec2(100, 50));
        // An opaque background keeps the bright blue sky from showing through and raising the blue
        // value that the test bounds.
        ImGui::SetNextWindowBgAlpha(1);
        ImGui::Begin("gui", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::End();
    }
    void OnEnable() override { world().System<Graphics>().AddQuadSource(this); }
    // Undoes OnEnable, as Graphics was given a pointer to this component and must not keep it as a
    // source once it is disabled.
    void OnDisable() override { world().System<Graphics>().RemoveQuadSource(this); }
    void DrawQuads(QuadBatch& batch, const Camera* camera) override {
        // The quads belong to the pass without a camera; drawing in camera passes too would put
        // these pixel coordinates into the world.
        if (camera) return;
        batch.AddRect(nullptr, {20, 20}, {120, 120}, {0, 0, 1, 1}, {1, 0, 0, 1});
        const Font* font = Font::Default();
        for (const auto& glyph : font->Layout("HELLO", 64))
            batch.AddRect(&font->image(), glyph.min + glm::vec2(200, 800), glyph.max + glm::vec2(200, 800), glyph.uv,
                          {1, 1, 1, 1});
    }
};

struct WindowSmokeTest : ::testing::Test {
    World world;
    Material sky, lit;
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    std::string path =
        (std::filesystem::temp_directory_path() / ("spellpath-smoke-" + std::to_string(::getpid()) + ".png")).string();

    void SetUp() override {
        sky.shading(Shading::Sky);
        sky.color({0.1f, 0.3f, 0.9f, 1});
        sky.horizonColor({0.7f, 0.8f, 1, 1});
        lit.color({0.2f, 0.9f, 0.2f, 1});
        world.System<Graphics>().skybox(&sky);

        auto* eye = world.CreateObject("camera");
        // Level with the box and straight in front of it, which puts the box at the image centre,
        // 270, 480.
        eye->transform().position({0, 1, -6});
        eye->AddComponent<Camera>()->isMain(true);
        auto* sun = world.CreateObject("sun");
        sun->transform().eulerAngles({50, 30, 0});
        sun->AddComponent<Light>();
        auto* box = world.CreateObject("box");
        box->transform().position({0, 1, 0});
        // An eighth of a turn points an edge at the camera, leaving one face on each side of
        // column 270.
        box->transform().eulerAngles({0, 45, 0});
        box->AddComponent<MeshFilter>()->primitive(PrimitiveType::Box);
        box->AddComponent<MeshRenderer>()->sharedMaterial(&lit);
        world.CreateObject("overlay")->AddComponent<Overlay>();
        // A picture left from an earlier run would otherwise load even if this run wrote none.
        std::filesystem::remove(path);
    }
};

TEST_F(WindowSmokeTest, DrawsSkyLitBoxOverlayAndTextIntoTheScreenshot) {
    WindowOptions options;
    // One frame more than the screenshot needs, so the returned count of 3 shows that the frame
    // limit ended the run.
    options.frames = 3;
    options.screenshotPath = path;
    options.screenshotFrame = 2;
    options.vsync = false;
    EXPECT_EQ(RunWindowed(world, options), 3);
    EXPECT_TRUE(world.quitRequested());
    auto shot = Image::Load(path);
    ASSERT_NE(shot, nullptr);
    // The probes below are fixed pixel positions and hold for just this size.
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);

    glm::u8vec4 top = shot->Pixel(270, 940);     // sky overhead: blue
    glm::u8vec4 centre = shot->Pixel(270, 480);  // the box: green, lit
    glm::u8vec4 square = shot->Pixel(70, 70);    // the overlay square: red
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_GT(centre.g, centre.r + 60);
    EXPECT_GT(centre.g, centre.b + 60);
    EXPECT_EQ(square, glm::u8vec4(255, 0, 0, 255));
    glm::u8vec4 gui = shot->Pixel(450, 925);  // the GUI window, drawn over the scene
    EXPECT_LT(gui.b, 60);

    // Two faces of the turned box catch different light.
    glm::u8vec4 left = shot->Pixel(230, 480), right = shot->Pixel(310, 480);
    EXPECT_NE(left.g, right.g);

    // The text: some white pixels among the sky's over its line.
    int white = 0, other = 0;
    for (int y = 800; y < 850; ++y)
        for (int x = 200; x < 400; ++x) {
            glm::u8vec4 p = shot->Pixel(x, y);
            (p.r > 240 && p.g > 240 && p.b > 240 ? white : other)++;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(other, 100);
}

}  // namespace
