/*
 * Renders one slanted square in a real window, saves a screenshot and counts its in-between pixels
 * to tell smoothed edges from hard ones. The count is taken once for each anti-aliasing mode, with
 * a new world every time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace Engine;

// A white square turned 30 degrees on black: its slanted edges are all
// there is to smooth. Counts the pixels between black and white.
int GreysAlongTheEdges(AntiAliasing mode) {
    World world;
    Material white;
    // Unlit keeps the face one flat colour, so shading adds no greys of its own.
    white.shading(Shading::Unlit);
    auto* eye = world.CreateObject("camera");
    eye->transform().position({0, 0, -5});
    auto* camera = eye->AddComponent<Camera>();
    camera->isMain(true);
    camera->clearFlags(ClearFlags::SolidColor);
    camera->backgroundColor({0, 0, 0, 1});
    auto* square = world.CreateObject("square");
    square->transform().eulerAngles({0, 0, 30});
    square->transform().localScale(glm::vec3(2));
    square->AddComponent<MeshFilter>()->primitive(PrimitiveType::Quad);
    square->AddComponent<MeshRenderer>()->sharedMaterial(&white);

    // The process id and the mode keep parallel runs and the two calls from sharing a picture.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("spellpath-aa-" + std::to_string(::getpid()) + "-" + std::to_string(int(mode)) + ".png"))
                           .string();
    WindowOptions options;
    options.screenshotPath = path;
    options.screenshotFrame = 2;
    options.vsync = false;
    options.antiAliasing = mode;
    RunWindowed(world, options);
    auto shot = Image::Load(path);
    if (!shot) return -1;
    int greys = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            int g = shot->Pixel(x, y).g;
            // Only 31 to 224 counts, which leaves out values close to pure black or white.
            greys += g > 30 && g < 225;
        }
    return greys;
}

TEST(AntiAliasingTest, TheEdgeBlendSoftensSlantedEdgesThatAreHardWithout) {
    // The limits of 20 and 300 lie far apart, so small drawing differences between machines do not
    // matter.
    EXPECT_LT(GreysAlongTheEdges(AntiAliasing::None), 20);
    EXPECT_GT(GreysAlongTheEdges(AntiAliasing::EdgeBlend), 300);
}

}  // namespace
