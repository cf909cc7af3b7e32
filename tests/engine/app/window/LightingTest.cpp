#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace Engine;

// A grey floor with a pillar on it under a sun from the camera's left, and a
// far box beyond the fog; drawn in a window and probed where the
// camera sees chosen world points (no golden image).
struct LightingTest : ::testing::Test {
    World world;
    Material sky, floor, pillar, far;
    Camera* camera = nullptr;
    std::unique_ptr<Mesh> blueBox = PrimitiveMesh::Box();
    std::string path =
        (std::filesystem::temp_directory_path() / ("spellpath-light-" + std::to_string(::getpid()) + ".png")).string();

    void SetUp() override {
        sky.shading(Shading::Sky);
        sky.color({0.2f, 0.4f, 0.9f, 1});
        sky.horizonColor({0.8f, 0.85f, 1, 1});
        floor.color({0.6f, 0.6f, 0.6f, 1});
        far.color({1, 1, 1, 1});
        Graphics& graphics = world.System<Graphics>();
        graphics.skybox(&sky);
        graphics.ambientLight({0.3f, 0.3f, 0.35f, 1});
        graphics.ambientGround({0.2f, 0.2f, 0.2f, 1});

        auto* eye = world.CreateObject("camera");
        eye->transform().position({0, 5, -8});
        eye->transform().eulerAngles({25, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->isMain(true);
        camera->farClipPlane(300);
        auto* sun = world.CreateObject("sun");
        sun->transform().eulerAngles({55, 90, 0});  // down and towards +x
        sun->AddComponent<Light>();

        Add("floor", PrimitiveMesh::Shared(PrimitiveType::Plane), floor, {0, 0, 5}, glm::vec3(3));
        std::vector<glm::vec4> blue(blueBox->vertexCount(), glm::vec4(0.2f, 0.3f, 1, 1));
        blueBox->colors(blue);
        Add("pillar", blueBox.get(), pillar, {0, 1, 0}, {1, 2, 1});
        Add("far", PrimitiveMesh::Shared(PrimitiveType::Box), far, {0, 10, 200}, glm::vec3(30));
        std::filesystem::remove(path);
    }
    void Add(const char* name, Mesh* mesh, Material& material, const glm::vec3& position, const glm::vec3& scale) {
        auto* object = world.CreateObject(name);
        object->transform().position(position);
        object->transform().localScale(scale);
        object->AddComponent<MeshFilter>()->sharedMesh(mesh);
        object->AddComponent<MeshRenderer>()->sharedMaterial(&material);
    }
    std::unique_ptr<Image> Shoot() {
        WindowOptions options;
        options.screenshotPath = path;
        options.screenshotFrame = 2;
        options.vsync = false;
        RunWindowed(world, options);
        return Image::Load(path);
    }
    // The sun goes down 55 degrees towards +x: the pillar's 2 units cast about 1.4 beyond its right face.
    const glm::vec3 shaded{1.1f, 0, 0}, open{1.1f, 0, -2};

    glm::u8vec4 At(const Image& shot, const glm::vec3& world) {
        glm::vec3 p = camera->WorldToScreenPoint(world);
        return shot.Pixel(int(p.x), int(p.y));
    }
};

// One run per world: a windowed run ends its world.
TEST_F(LightingTest, ThePillarShadowsTheFloorBehindIt) {
    world.System<Graphics>().shadows({true, 25, 0.8f});
    auto shot = Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(At(*shot, shaded).r + 40, At(*shot, open).r);
}

TEST_F(LightingTest, WithoutShadowsTheFloorIsEvenAndVertexColoursTint) {
    world.System<Graphics>().shadows({false, 25, 0.8f});
    auto shot = Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(At(*shot, shaded).r, At(*shot, open).r, 6);
    glm::u8vec4 pillar = At(*shot, {0, 2, 0});  // the top of the white-material pillar, blue by its vertices
    EXPECT_GT(pillar.b, pillar.r + 60);
}

TEST_F(LightingTest, FogFadesFarThingsIntoTheSkysHorizon) {
    world.System<Graphics>().fog({true, glm::vec4(0), 20, 100});
    auto shot = Shoot();
    ASSERT_NE(shot, nullptr);
    glm::u8vec4 farBox = At(*shot, {0, 10, 185});
    EXPECT_NEAR(farBox.r, 0.8f * 255, 4);
    EXPECT_NEAR(farBox.b, 255, 4);
    glm::u8vec4 near = At(*shot, {-2, 0, -2});  // the floor close by keeps its grey
    EXPECT_NEAR(near.r, near.b, 12);
}

}  // namespace
