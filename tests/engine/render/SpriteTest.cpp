/*
 * Checks how a PNG becomes a sprite and how sprites become quads. The fixture writes a small image
 * into a temporary folder, opens that folder as the world's content and registers the render
 * loaders, so the first test loads its sprite by asset path. The second test sets up a sprite by
 * hand and reads the vertices a draw list builds from two renderers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;

// A 4 x 2 PNG whose bottom-left pixel is red and top-left one is blue, read
// back as a sprite through the content's PNG loader.
struct SpriteTest : ::testing::Test {
    SpriteTest() {
        std::filesystem::create_directories(root / "sprites");
        // Opaque white, four bytes per pixel, so the two marked pixels keep alpha 255. Row 1
        // starts at byte 4 * 4 = 16.
        std::vector<uint8_t> pixels(4 * 2 * 4, 255);
        pixels[0] = 255, pixels[1] = 0, pixels[2] = 0;            // (0, 0): bottom left
        pixels[16] = 0, pixels[17] = 0, pixels[18] = 255;         // (0, 1): top left
        EXPECT_TRUE(Image(4, 2, pixels).SavePng((root / "sprites/dot.png").string()));
        world.System<Content>().Open(root.string());
        AddRenderLoaders(world.System<Content>());
    }
    ~SpriteTest() override { std::filesystem::remove_all(root); }
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("spellpath-sprite-" + std::to_string(getpid()));
    World world;
};

TEST_F(SpriteTest, PngAssetsAreWholeImageSpritesWithRowZeroAtTheBottom) {
    auto* sprite = world.System<Content>().Load<Sprite>("sprites/dot.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->image(), nullptr);
    EXPECT_EQ(sprite->image()->Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(sprite->image()->Pixel(0, 1), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(sprite->rect(), glm::vec4(0, 0, 4, 2));
    EXPECT_EQ(sprite->uvRect(), glm::vec4(0, 0, 1, 1));
    sprite->rect({2, 0, 2, 2});
    // The rect is x, y, width, height in pixels, but the UV rect holds two corners: x runs from
    // 2/4 = 0.5 to 4/4 = 1.
    EXPECT_EQ(sprite->uvRect(), glm::vec4(0.5f, 0, 1, 1));
    EXPECT_EQ(sprite->worldSize(), glm::vec2(0.02f, 0.02f));
}

TEST_F(SpriteTest, SpriteRenderersAreQuadsOnTheirPlaneDrawnFarthestFirst) {
    Sprite sprite;
    sprite.rect({0, 0, 200, 100});  // 2 x 1 world units
    sprite.pivot({0, 0});
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    auto add = [&](float z, const glm::vec4& color) {
        auto* object = world.CreateObject("sprite");
        object->transform().position({0, 0, z});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite(&sprite);
        renderer->color(color);
        return renderer;
    };
    // Created nearest first, so the draw order checked below cannot simply be the order of
    // creation.
    auto* near = add(2, {1, 0, 0, 1});
    add(8, {0, 1, 0, 1});
    auto corners = near->WorldCorners();
    // With the pivot at (0, 0) the quad grows from the object's position: corner 0 is the position
    // itself, corner 2 the opposite one.
    EXPECT_EQ(corners[0], glm::vec3(0, 0, 2));
    EXPECT_EQ(corners[2], glm::vec3(2, 1, 2));

    DrawList list;
    list.Build(world, *camera);
    // Two quads of two triangles each, 2 * 6 vertices.
    ASSERT_EQ(list.quads().vertices().size(), 12u);
    EXPECT_EQ(list.quads().vertices()[0].color, glm::vec4(0, 1, 0, 1));  // the far one first
    EXPECT_EQ(list.drawCalls(), 1);                                        // one texture, one call
}

}  // namespace
