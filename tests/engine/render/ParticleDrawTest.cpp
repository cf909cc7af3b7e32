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
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            float z = 0;
            for (size_t k = 0; k < 6; ++k) z += v[i + k].position.z;
            depths.push_back(z / 6);
        }
        return depths;
    }
};

TEST_F(ParticleDrawTest, AlphaParticlesPaintFarToNearAndEffectsByDepth) {
    Effect(&smoke, 10);
    Effect(&smoke, 30);
    world.Frame(0.02f);
    list.Build(world, *camera);
    std::vector<float> depths = QuadDepths();
    ASSERT_EQ(depths.size(), 60u);
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_GE(depths[i - 1], depths[i]) << i;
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
    EXPECT_EQ(list.quads().runs()[1].count, 60u * 6);

    world.System<Graphics>().particles(false);
    list.Build(world, *camera);
    EXPECT_TRUE(list.quads().empty());
}

}  // namespace
