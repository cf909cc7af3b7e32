#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace Engine;

// The showroom as authored, drawn in a window: pixel probes where the sky,
// the lit primitives, the canvases and the title stand, no golden image.
TEST(ShowroomTest, SkyPrimitivesCanvasesAndTitleAreWhereTheSceneSetsThem) {
    RegisterRenderTypes();
    RegisterEffectsTypes();
    RegisterUiTypes();
    World world;
    world.System<Content>().Open(std::string(SPELLPATH_SOURCE_DIR) + "/content");
    world.LoadSceneNow("showroom");
    std::string name = "spellpath-showroom-" + std::to_string(::getpid()) + ".png";
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove(path);

    WindowOptions options;
    options.screenshotPath = path;
    options.screenshotFrame = 10;
    options.vsync = false;
    EXPECT_EQ(RunWindowed(world, options), 10);  // without a frame limit the run ends with the screenshot
    auto shot = Image::Load(path);
    ASSERT_NE(shot, nullptr);

    glm::u8vec4 sky = shot->Pixel(270, 930);
    glm::u8vec4 sphere = shot->Pixel(270, 480);
    glm::u8vec4 box = shot->Pixel(60, 430);
    glm::u8vec4 ground = shot->Pixel(270, 100);
    EXPECT_GT(sky.b, sky.r + 40);
    EXPECT_GT(sphere.g, sphere.r + 60);
    EXPECT_GT(box.r, box.g + 60);
    EXPECT_NEAR(ground.r, ground.g, 20);  // grey
    // Lit: the sphere's top, towards the sun, is brighter than its underside.
    EXPECT_GT(shot->Pixel(270, 540).g, shot->Pixel(270, 410).g + 20);
    EXPECT_GT(world.System<Graphics>().drawCalls(), 3);

    glm::u8vec4 panel = shot->Pixel(270, 620);  // the world-space canvas above the sphere
    EXPECT_GT(panel.r, 200);
    EXPECT_LT(panel.b, 100);
    glm::u8vec4 bar = shot->Pixel(100, 45);  // the screen canvas's partly filled bar, bottom left
    EXPECT_GT(bar.r, 180);
    EXPECT_GT(bar.b, 100);
    EXPECT_LT(bar.g, 100);
    glm::u8vec4 beyond = shot->Pixel(200, 45);  // past its fill of 0.6: the ground shows
    EXPECT_NEAR(beyond.r, beyond.b, 30);
    // The title at the top: white letters among the sky.
    int white = 0, other = 0;
    for (int y = 860; y < 910; ++y)
        for (int x = 140; x < 400; ++x) {
            glm::u8vec4 p = shot->Pixel(x, y);
            (p.r > 240 && p.g > 240 && p.b > 240 ? white : other)++;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(other, 300);
}

}  // namespace
