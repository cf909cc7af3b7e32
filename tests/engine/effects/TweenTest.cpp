/*
 * Runs tweens on one box through World::Frame and checks the transform after a known number of 0.1
 * s steps. A tween made between frames takes its first step in the next frame and reads its start
 * value then, after any delay. On landing it sets the goal exactly and calls its completion once;
 * a killed tween or one whose target is gone ends without that call.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/effects/Tween.h"
#include "engine/effects/TweenSystem.h"

namespace {

using Engine::Ease;
using Engine::Tween;

struct TweenTest : ::testing::Test {
    // The order of these members matters: box is created from world, and transform refers into
    // box.
    Engine::World world;
    Engine::SceneObject* box = world.CreateObject("box");
    Engine::Transform& transform = box->transform();

    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    float YawDegrees() const { return Engine::Math::EulerAngles(transform.rotation()).y; }
};

TEST_F(TweenTest, RotationTakesTheShorterTurnAndLandsExactly) {
    // From 350 to 20 degrees is 30 forwards; half of that is 365, which reads as 5.
    transform.eulerAngles({0, 350, 0});
    Tween::Rotate(transform, {0, 20, 0}, 1.0f, Ease::Linear);
    Run(5);
    // Halfway through a 30-degree turn across 0, not back through 180.
    EXPECT_NEAR(YawDegrees(), 5, 0.01f);
    Run(5);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(glm::abs(glm::dot(transform.rotation(), Engine::Math::Euler(0, 20, 0))), 1, 1e-6f);
}

TEST_F(TweenTest, RotationIsInWorldSpace) {
    Engine::SceneObject* child = world.CreateObject("child", &transform);
    transform.eulerAngles({0, 90, 0});
    Tween::Rotate(child->transform(), {0, 45, 0}, 0.5f);
    Run(6);
    EXPECT_NEAR(Engine::Math::EulerAngles(child->transform().rotation()).y, 45, 0.01f);
    // The parent adds 90 degrees, so a world yaw of 45 needs a local one of -45, read back as 315.
    EXPECT_NEAR(Engine::Math::EulerAngles(child->transform().localRotation()).y, 315, 0.01f);
}

TEST_F(TweenTest, ScaleFollowsItsEaseAndEndsOnTheGoal) {
    transform.localScale(glm::vec3(0));
    Tween::Scale(transform, 1.0f, 1.0f, Ease::OutCubic);
    Run(5);
    // OutCubic halfway: 1 - 0.5 cubed = 0.875.
    EXPECT_NEAR(transform.localScale().x, 0.875f, 1e-4f);
    Run(5);
    EXPECT_EQ(transform.localScale(), glm::vec3(1));
}

TEST_F(TweenTest, BackEaseOvershootsBeforeSettling) {
    Tween::Scale(transform, 2.0f, 1.0f, Ease::OutBack);
    Run(8);
    EXPECT_GT(transform.localScale().x, 2.0f);
    Run(2);
    EXPECT_EQ(transform.localScale(), glm::vec3(2));
}

TEST_F(TweenTest, StartsInTheFrameAfterItsCreationAndReadsItsStartThen) {
    Tween::Scale(transform, 3.0f, 1.0f, Ease::Linear);
    transform.localScale(glm::vec3(2));  // moved before the first step: the tween starts from here
    Run(1);
    // A tenth of the way from 2 to 3; a start read at creation would give 1.2.
    EXPECT_NEAR(transform.localScale().x, 2.1f, 1e-5f);
}

TEST_F(TweenTest, CompletionComesOnceInTheLandingFrame) {
    int completions = 0;
    Tween tween = Tween::Scale(transform, 2.0f, 0.3f).OnComplete([&] { ++completions; });
    Run(2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.active());
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.localScale(), glm::vec3(2));
    EXPECT_FALSE(tween.active());
    Run(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FrameLongerThanTheTweenLandsAtOnce) {
    bool done = false;
    Tween::Rotate(transform, {0, 90, 0}, 0.2f).OnComplete([&] { done = true; });
    Run(1, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(YawDegrees(), 90, 0.01f);
}

TEST_F(TweenTest, DelayPostponesTheStart) {
    Tween::Scale(transform, 2.0f, 1.0f, Ease::Linear).Delay(0.5f);
    Run(3);
    transform.localScale(glm::vec3(1.5f));  // still waiting: this becomes the start value
    // At 0.6 s the tween is 0.1 s past its delay: 1.5 + 0.1 * 0.5 = 1.55.
    Run(3);
    EXPECT_NEAR(transform.localScale().x, 1.55f, 1e-5f);
}

TEST_F(TweenTest, DestroyedTargetDropsTheTweenWithoutCompletion) {
    bool done = false;
    Tween tween = Tween::Scale(transform, 2.0f, 1.0f).OnComplete([&] { done = true; });
    Run(2);
    world.Destroy(box);
    Run(20);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween.active());
    // The system must also let go of its entry, not just skip it.
    EXPECT_EQ(world.System<Engine::TweenSystem>().count(), 0u);
}

TEST_F(TweenTest, KillStopsInPlace) {
    bool done = false;
    Tween tween = Tween::Scale(transform, 2.0f, 1.0f, Ease::Linear).OnComplete([&] { done = true; });
    Run(5);
    tween.Kill();
    Run(10);
    EXPECT_FALSE(done);
    EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-5f);
}

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
    Tween::Scale(transform, 2.0f, 0.2f).OnComplete([this] { Tween::Scale(transform, 0.0f, 0.2f); });
    Run(2);
    EXPECT_EQ(transform.localScale(), glm::vec3(2));
    Run(1);  // the chained tween, made in the landing frame, starts here
    // Halfway, the default ease has covered 0.75 of the way from 2 to 0, leaving 0.5; a linear one
    // would leave 1.
    EXPECT_NEAR(transform.localScale().x, 0.5f, 1e-5f);
    Run(1);
    EXPECT_EQ(transform.localScale(), glm::vec3(0));
}

}  // namespace
