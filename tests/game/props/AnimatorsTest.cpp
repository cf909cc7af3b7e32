/*
 * Steps a small world by fixed time slices and checks three time-driven components: one that
 * removes its object, one that swings it and one that moves spiders. Expected values follow from
 * frame count times step. Authored fields are set while the object is inactive, so the component
 * finds them when it is first enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/props/Lifetime.h"
#include "game/props/Rotate2Animation.h"
#include "game/props/Spider.h"
#include "support/AuthoredField.h"

namespace {

using TestSupport::AuthoredField;

struct AnimatorsTest : ::testing::Test {
    Engine::World world;
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

// The 2 s frame is left out, then 49 steps make 4.9 s and the fiftieth reaches the default
// lifetime of 5 s.
TEST_F(AnimatorsTest, LifetimeCountsFromTheFirstFrame) {
    // The reference tests false once its object is destroyed, so it can be checked after the
    // removal.
    Engine::Ref<Engine::SceneObject> object = world.CreateObject("Decal");
    world.CreateObject("Part", &object->transform());
    object->AddComponent<Client::Animations::Lifetime>();
    Run(1, 2.0f);  // a long first frame does not count
    Run(49, 0.1f);
    EXPECT_TRUE(object) << "4.9 s after the first frame";
    Run(1, 0.1f);
    EXPECT_FALSE(object);
    // Zero objects means the child part went together with its parent.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(AnimatorsTest, SwingKeepsItsPhaseAcrossReEnablingAroundNewStartAngles) {
    Engine::SceneObject* object = world.CreateObject("Flag");
    object->transform().localEulerAngles({0, 30, 0});
    object->SetActive(false);
    auto* swing = object->AddComponent<Client::Animations::Rotate2Animation>();
    AuthoredField<Engine::Curve>(*swing, "_curve") = Engine::Curve::Linear(0, 0, 1, 40);
    AuthoredField<float>(*swing, "_curveMultilier") = 2;
    AuthoredField<float>(*swing, "_duration") = 2;
    object->SetActive(true);

    // 0.5 s of a 2 s duration is phase 0.25; the curve gives 10 there and the multiplier 2 makes
    // it 20 degrees about z.
    Run(5, 0.1f);  // phase 0.25
    EXPECT_NEAR(object->transform().localEulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(object->transform().localEulerAngles().z, 20, 1e-3);

    object->SetActive(false);
    // The angles in place at re-enabling become the new centre, so y stays at 60 while the swing
    // goes on from 0.25.
    object->transform().localEulerAngles({0, 60, 0});
    object->SetActive(true);
    Run(5, 0.1f);  // phase 0.5
    EXPECT_NEAR(object->transform().localEulerAngles().y, 60, 1e-3);
    EXPECT_NEAR(object->transform().localEulerAngles().z, 40, 1e-3);

    Run(20, 0.1f);  // one full loop later, the same phase
    EXPECT_NEAR(object->transform().localEulerAngles().z, 40, 1e-3);
}

// Four groups of one spider each, the spiders 2 units above their group.
struct SpiderTest : AnimatorsTest {
    std::vector<Engine::SceneObject*> spiders;
    SpiderTest() {
        Engine::SceneObject* effect = world.CreateObject("Spiders");
        effect->SetActive(false);
        for (int g = 0; g < 4; ++g) {
            Engine::SceneObject* group = world.CreateObject("Group", &effect->transform());
            group->transform().localPosition({g * 3.0f, 0, 0});
            Engine::SceneObject* spider = world.CreateObject("Spider", &group->transform());
            spider->transform().localPosition({0, 2, 0});
            auto* component = spider->AddComponent<Client::Fxs::Spiders::Spider>();
            AuthoredField<Engine::Curve>(*component, "_fallCurve") = Engine::Curve::Linear();
            spiders.push_back(spider);
        }
        // Activating the parent last starts all four spiders together, with their curves already
        // set.
        effect->SetActive(true);
    }
    // Relative to the group, so the 3 unit spacing between groups does not enter the expected
    // values.
    glm::vec3 Local(int g) const { return spiders[g]->transform().localPosition(); }
};

TEST_F(SpiderTest, GroupsStartOneAfterAnother) {
    Run(1, 0.02f);
    EXPECT_LT(Local(0).y, 2) << "the first group does not wait";
    EXPECT_EQ(Local(1).y, 2);
    // Eleven frames so far make 0.22 s and two more make 0.26 s, so the last group's delay ends
    // between the two.
    Run(10, 0.02f);  // 0.22 s
    EXPECT_EQ(Local(3).y, 2);
    Run(2, 0.02f);  // 0.26 s
    EXPECT_LT(Local(3).y, 2);
}

TEST_F(SpiderTest, LandsTremblesAndRunsOffFiveUnitsOutwardAndDown) {
    Run(80, 0.02f);  // through the fall and into the tremble (1.6 s)
    // An offset of up to 0.15 on each axis is at most 0.15 * sqrt(3), about 0.26, from the landing
    // point at the group's origin.
    EXPECT_LT(glm::length(Local(0)), 0.15f * std::sqrt(3.0f)) << "trembling about where it landed";
    Run(170, 0.02f);  // 5 s: the run-off is over for every group
    for (int g = 0; g < 4; ++g) {
        EXPECT_NEAR(glm::length(Local(g)), 5, 0.3f) << "group " << g;
        // Five units at 40 degrees below the horizontal end about 3.21 units down.
        EXPECT_NEAR(Local(g).y, -5 * std::sin(glm::radians(40.0f)), 0.2f) << "group " << g;
        // It faces the way it ran.
        const glm::vec3 facing = spiders[g]->transform().localRotation() * glm::vec3(0, 0, 1);
        // A dot product above 0.99 allows roughly 8 degrees between the facing and the direction
        // run.
        EXPECT_GT(glm::dot(facing, glm::normalize(Local(g))), 0.99f) << "group " << g;
    }
    const glm::vec3 stopped = Local(3);
    Run(50, 0.02f);
    // Exact equality is intended: once the run-off is over, another second must not move the
    // spider at all.
    EXPECT_EQ(Local(3), stopped);
}

}  // namespace
