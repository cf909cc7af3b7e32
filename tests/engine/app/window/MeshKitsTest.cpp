#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/app/sdl/RunWindowed.h"
#include "engine/core/World.h"
#include "engine/mesh/deformation/DeformableMesh.h"
#include "engine/mesh/deformation/MagnetDeformer.h"
#include "engine/mesh/slicing/CharacterSlicer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "fixtures/mesh/HumanoidModel.h"

namespace {

using namespace Engine;

// A humanoid under a sun, seen from the front and above; drawn in a window
// and probed where the camera sees chosen points.
struct MeshKitsTest : ::testing::Test {
    World world;
    Fixtures::HumanoidModel model = Fixtures::MakeHumanoid(world, 24);
    Material sky, body, flesh;
    Camera* camera = nullptr;
    std::string path =
        (std::filesystem::temp_directory_path() / ("spellpath-meshkits-" + std::to_string(::getpid()) + ".png")).string();

    void SetUp() override {
        sky.shading(Shading::Sky);
        sky.color({0.2f, 0.4f, 0.9f, 1});
        body.color({0.55f, 0.55f, 0.55f, 1});
        flesh.color({0.9f, 0.1f, 0.1f, 1});
        world.System<Graphics>().skybox(&sky);
        world.System<Graphics>().ambientLight({0.35f, 0.35f, 0.35f, 1});
        auto* eye = world.CreateObject("camera");
        eye->transform().position({0, 2.4f, 2.2f});
        eye->transform().eulerAngles({35, 180, 0});
        camera = eye->AddComponent<Camera>();
        camera->isMain(true);
        world.CreateObject("sun")->AddComponent<Light>()->transform().eulerAngles({50, 150, 0});
        Fixtures::Pose(model);
        model.skin->sharedMaterial(&body);
        std::filesystem::remove(path);
    }
    std::unique_ptr<Image> Shoot(int frame) {
        WindowOptions options;
        options.screenshotPath = path;
        options.screenshotFrame = frame;
        options.vsync = false;
        options.fixedFrameTime = 1 / 60.0f;
        RunWindowed(world, options);
        return Image::Load(path);
    }
    glm::u8vec4 At(const Image& shot, const glm::vec3& point) {
        glm::vec3 p = camera->WorldToScreenPoint(point);
        return shot.Pixel(int(p.x), int(p.y));
    }
};

// The lower piece's cap faces the camera above it: drawn (not culled as a
// back face) in the cap's material where each leg was cut.
TEST_F(MeshKitsTest, CutLegsShowTheirCapsFromAbove) {
    auto* slicer = model.root->AddComponent<CharacterSlicer>();
    slicer->capMaterial(&flesh);
    slicer->Slice({0, 0.6f, 0}, {0, 1, 0}, 0, [](const CharacterSliceResult& r) {
        if (!r.cut) return;
        r.positive->transform().position(r.positive->transform().position() + glm::vec3(0, 1.5f, -1.5f));
        for (SceneObject* piece : {r.positive, r.negative}) piece->GetComponent<Rigidbody>()->isKinematic(true);
    });
    auto shot = Shoot(3);
    ASSERT_NE(shot, nullptr);
    for (Transform* leg : {model.parts[5], model.parts[6]}) {
        // Where the leg's axis, turned with its part, meets the cut.
        glm::vec3 down = leg->TransformDirection({0, -1, 0}), top = leg->position();
        glm::vec3 centre = top + down * ((top.y - 0.6f) / -down.y);
        glm::u8vec4 cap = At(*shot, centre);
        EXPECT_GT(cap.r, cap.g + 60) << leg->name();
    }
}

// At strength 0.5 the magnet at the middle draws the head down towards it:
// where the head stood the sky shows, as it does beside the body.
TEST_F(MeshKitsTest, MagnetDrawsTheBodyIn) {
    glm::vec3 head(0, 1.7f, 0);
    auto* deformable = model.root->AddComponent<DeformableMesh>();
    deformable->recalculateNormals(false);
    SceneObject* centre = world.CreateObject("Deformer");
    centre->transform().position({0, 0.6f, 0});
    auto* magnet = centre->AddComponent<MagnetDeformer>();
    magnet->strength(0.5f);
    deformable->AddDeformer(magnet);
    auto shot = Shoot(3);
    ASSERT_NE(shot, nullptr);
    glm::u8vec4 there = At(*shot, head), sky = At(*shot, {1.5f, 1.7f, 0});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(there[c], sky[c], 8) << c;
}

}  // namespace
