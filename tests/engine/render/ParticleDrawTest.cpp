/*
 * Checks how particles reach the draw list, either as camera-facing quads grouped into runs by
 * blend mode or as instances in the mesh batches. A test sets up its effects, steps the world one
 * frame so that the bursts fire, and only then builds the list and reads it. The derived fixture
 * narrows this to one moving particle, whose quad or matrix can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleRenderer.h"

namespace {

using namespace Engine;

// Particles scattered in depth in front of a camera at the origin looking along +z.
struct ParticleDrawTest : ::testing::Test {
    World world;
    Camera* camera = world.CreateObject("camera")->AddComponent<Camera>();
    Material smoke, flame;
    DrawList list;

    // Creates an effect that emits 30 resting particles at time 0 and none after that. Without a
    // material it gets no ParticleRenderer. Settings have to be changed before the next frame,
    // when the burst fires.
    ParticleSystem* Effect(Material* material, float z) {
        auto* object = world.CreateObject("fx");
        object->transform().position({0, 0, z});
        auto* effect = object->AddComponent<ParticleSystem>();
        ParticleSettings& s = effect->settings();
        s.rateOverTime = 0;
        s.bursts = {{0, 30}};
        s.startSpeed = {0, 0};
        s.shape.type = ParticleShapeType::Box;
        s.shape.size = {1, 1, 6};
        if (material) object->AddComponent<ParticleRenderer>()->sharedMaterial(material);
        return effect;
    }
    void SetUp() override {
        smoke.blend(BlendMode::Alpha);
        flame.blend(BlendMode::Additive);
    }
    // Depth of each quad (mean of its six vertices) in drawing order.
    std::vector<float> QuadDepths() {
        std::vector<float> depths;
        const auto& v = list.quads().vertices();
        // A quad is two triangles, six vertices in a row. Since the camera looks along +z from the
        // origin, the mean z is the quad's depth.
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            float z = 0;
            for (size_t k = 0; k < 6; ++k) z += v[i + k].position.z;
            depths.push_back(z / 6);
        }
        return depths;
    }
};

TEST_F(ParticleDrawTest, AlphaParticlesPaintFarToNearAndEffectsByDepth) {
    // The boxes are 6 deep and their centres 20 apart, so they can't overlap; the nearer effect is
    // added first, against the drawing order.
    Effect(&smoke, 10);
    Effect(&smoke, 30);
    world.Frame(0.02f);
    list.Build(world, *camera);
    std::vector<float> depths = QuadDepths();
    ASSERT_EQ(depths.size(), 60u);
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_GE(depths[i - 1], depths[i]) << i;
    // Both effects share a material and blend mode, so their 60 quads join into a single run.
    ASSERT_EQ(list.quads().runs().size(), 1u);
    EXPECT_EQ(list.quads().runs()[0].blend, BlendMode::Alpha);
}

TEST_F(ParticleDrawTest, BlendModesMakeRunsOfTheirOwnAndParticlesCanBeSwitchedOff) {
    Effect(&flame, 20);
    Effect(&smoke, 10);
    Effect(nullptr, 5);  // no renderer: plain alpha quads
    world.Frame(0.02f);
    list.Build(world, *camera);
    ASSERT_EQ(list.quads().runs().size(), 2u);
    EXPECT_EQ(list.quads().runs()[0].blend, BlendMode::Additive);  // farthest first
    EXPECT_EQ(list.quads().runs()[1].blend, BlendMode::Alpha);
    // The count is in vertices: 30 smoke quads and 30 without a renderer, six vertices each,
    // merged because both are alpha.
    EXPECT_EQ(list.quads().runs()[1].count, 60u * 6);

    world.System<Graphics>().particles(false);
    list.Build(world, *camera);
    EXPECT_TRUE(list.quads().empty());
}

// One particle at (0, 0, 10) moving along +x at 4 units a second.
struct MovingParticleTest : ParticleDrawTest {
    ParticleRenderer* look = nullptr;
    ParticleSystem* effect = nullptr;
    void SetUp() override {
        // The base has to run first, as it sets the blend mode of the flame material used here.
        ParticleDrawTest::SetUp();
        effect = Effect(&flame, 10);
        ParticleSettings& s = effect->settings();
        s.bursts = {{0, 1}};
        s.startSize = {0.5f, 0.5f};
        s.startSpeed = {4, 4};
        s.shape.type = ParticleShapeType::Circle;
        // With no radius the particle is born at the effect's own position, so its x starts at 0.
        s.shape.radius = 0;
        s.shape.arcStep = 1;
        look = effect->GetComponent<ParticleRenderer>();
        world.Frame(0.02f);
    }
    // Starts from an inverted box that the first vertex replaces. With no vertices that inverted
    // box is returned, so check that there are some first.
    std::pair<glm::vec3, glm::vec3> Extent() const {
        glm::vec3 min(1e9f), max(-1e9f);
        for (const QuadVertex& vertex : list.quads().vertices()) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return {min, max};
    }
};

TEST_F(MovingParticleTest, StretchedQuadTrailsBackAlongTheMotion) {
    look->renderMode(ParticleRenderMode::Stretched);
    look->lengthScale(2);
    look->speedScale(0.25f);
    list.Build(world, *camera);
    ASSERT_EQ(list.quads().vertices().size(), 6u);
    auto [min, max] = Extent();
    EXPECT_NEAR(max.x, 0.25f, 1e-4f) << "the head is half a size ahead of the particle";
    // Size times lengthScale gives 0.5 * 2 = 1 and speed times speedScale 4 * 0.25 = 1, so the
    // quad is 2 long, from x = -1.75 to 0.25.
    EXPECT_NEAR(max.x - min.x, 0.5f * 2 + 4 * 0.25f, 1e-4f);
    EXPECT_NEAR(max.y - min.y, 0.5f, 1e-4f) << "as wide as the particle";

    // The curve is zero over the whole life. The speed's share of the length drops out and 0.5 * 2
    // = 1 is left, yet the quad needs a direction even without movement.
    effect->settings().speedOverLifetime = Curve::Linear(0, 0, 1, 0);  // held still: no streak from speed
    world.Frame(0.02f);
    list.Build(world, *camera);
    std::tie(min, max) = Extent();
    EXPECT_NEAR(max.x - min.x, 1.0f, 1e-4f) << "still along its heading";
}

TEST_F(MovingParticleTest, SheetFramesStepThroughTheTextureByAge) {
    look->sheetFrames(4);
    look->sheetFps(10);
    Particle particle;
    const float ages[] = {0, 0.09f, 0.15f, 0.35f, 0.45f};
    // Ten frames a second over four frames: age 0.35 is in frame 3, which starts at 3/4, and age
    // 0.45 would be frame 4, which wraps to 0.
    const float firstU[] = {0, 0, 0.25f, 0.75f, 0};
    for (size_t i = 0; i < std::size(ages); ++i) {
        particle.age = ages[i];
        EXPECT_FLOAT_EQ(look->SheetRect(particle).x, firstU[i]) << ages[i];
        EXPECT_FLOAT_EQ(look->SheetRect(particle).z - look->SheetRect(particle).x, 0.25f);
    }
    look->sheetFps(0);  // once over the particle's life
    particle.lifetime = 2;
    // 1.6 of 2 seconds is 0.8 of the life; times four frames that is 3.2, so frame 3 at 0.75.
    particle.age = 1.6f;
    EXPECT_FLOAT_EQ(look->SheetRect(particle).x, 0.75f);
}

TEST_F(MovingParticleTest, MeshParticlesBatchWithTheirMaterialPointingAlongTheirMotion) {
    look->renderMode(ParticleRenderMode::Mesh);
    look->primitive(PrimitiveType::Cylinder);
    ParticleSystem* second = Effect(&flame, 12);
    // Replaces the 30 resting particles Effect set up with the single moving one, before the frame
    // that fires the burst.
    second->settings() = effect->settings();
    auto* secondLook = second->GetComponent<ParticleRenderer>();
    secondLook->renderMode(ParticleRenderMode::Mesh);
    secondLook->primitive(PrimitiveType::Cylinder);
    // Mesh particles are filed by their material like other meshes, so this flag puts them in the
    // transparent list.
    flame.transparent(true);
    world.Frame(0.02f);
    list.Build(world, *camera);
    EXPECT_TRUE(list.quads().empty());
    ASSERT_EQ(list.transparent().size(), 1u) << "one batch for the material and mesh";
    const DrawList::Batch& batch = list.transparent()[0];
    EXPECT_EQ(batch.mesh, PrimitiveMesh::Shared(PrimitiveType::Cylinder));
    ASSERT_EQ(batch.instances.size(), 2u);
    const glm::mat4& m = batch.instances[0];
    // Column 1 is the mesh's y axis in the world. The particle flies along +x with size 0.5, hence
    // (0.5, 0, 0).
    EXPECT_NEAR(glm::distance(glm::vec3(m[1]), glm::vec3(0.5f, 0, 0)), 0, 1e-5f) << "y along the motion, times the size";
    EXPECT_NEAR(glm::length(glm::vec3(m[0])), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::vec3(m[0]), glm::vec3(m[2])), 0, 1e-5f);
    // Column 3 is the position; motion along x leaves z at the effect's 10.
    EXPECT_NEAR(m[3].z, 10, 1e-5f);

    secondLook->material(nullptr);  // a mesh particle without a material draws nothing
    list.Build(world, *camera);
    EXPECT_EQ(list.transparent()[0].instances.size(), 1u);
}

}  // namespace
