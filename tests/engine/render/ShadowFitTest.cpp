/*
 * Checks the matrix that fits a shadow map to what a camera sees. It has to cover the view up to a
 * given distance along with casters standing towards the sun, move only in whole texels, and cope
 * with a vertical sun. The tests carry world points through the matrix and look at where they land
 * in the -1..1 box.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowFit.h"

namespace {

using namespace Engine;

// A portrait game camera looking down over a stage, as the levels place it.
struct ShadowFitTest : ::testing::Test {
    World world;
    Camera* camera = world.CreateObject("camera")->AddComponent<Camera>();
    // The direction the light travels, down and forward, so subtracting it from a point moves
    // towards the sun.
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.3f, -0.75f, 0.6f));
    static constexpr int MapSize = 1024;

    void SetUp() override {
        world.System<Engine::Input>().screenSize({540, 960});
        camera->transform().position({0, 4, -6});
        camera->transform().eulerAngles({25, 10, 0});
    }
    // Leaves out the divide by w, which is right only for a matrix without perspective, where w
    // stays 1.
    glm::vec3 Clip(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1)); }
    bool Inside(const glm::vec3& c) { return glm::all(glm::lessThanEqual(glm::abs(c), glm::vec3(1.0001f))); }
};

TEST_F(ShadowFitTest, HoldsTheViewUpToItsDistanceAndCastersTowardsTheSun) {
    const float distance = 30;
    // The last argument is how far towards the sun casters are covered; the test tries them at 19,
    // just within the 20 given.
    glm::mat4 fit = FitShadow(*camera, sun, distance, MapSize, 20);
    const Transform& t = camera->transform();
    for (float x : {0.0f, 0.0f, 540.0f})
        for (float y : {0.0f, 480.0f, 960.0f})
            for (float depth : {camera->nearClipPlane(), 10.0f, distance}) {
                glm::vec3 seen = camera->ScreenToWorldPoint({x, y, depth});
                EXPECT_TRUE(Inside(Clip(fit, seen))) << x << "," << y << " at " << depth;
                EXPECT_TRUE(Inside(Clip(fit, seen - sun * 19.0f))) << "a caster above " << x << "," << y;
            }
    // At three times the distance the point has to fall outside, so a box that simply covers
    // everything would not pass.
    EXPECT_FALSE(Inside(Clip(fit, t.position() + t.forward() * (distance * 3))));
}

TEST_F(ShadowFitTest, AFixedPointStaysOnWholeTexelsWhileTheCameraMoves) {
    const glm::vec3 point{1.3f, 0, 7.7f};
    glm::vec3 before = Clip(FitShadow(*camera, sun, 30, MapSize, 20), point);
    camera->transform().position(camera->transform().position() + glm::vec3(0.037f, 0, 0.051f));
    glm::vec3 after = Clip(FitShadow(*camera, sun, 30, MapSize, 20), point);
    for (int axis = 0; axis < 2; ++axis) {
        // The box is 2 wide and the map 1024 texels, so a shift of 0.25 is 128 texels. A
        // fractional shift would make shadow edges shimmer as the camera moves.
        float texels = (after[axis] - before[axis]) * 0.5f * MapSize;
        EXPECT_NEAR(texels, std::round(texels), 0.02f) << "axis " << axis;
    }
}

TEST_F(ShadowFitTest, ASunStraightDownStillFits) {
    // Here the light runs parallel to the world's up axis, where a view built from the two gets a
    // zero cross product and ends in NaN.
    glm::mat4 fit = FitShadow(*camera, {0, -1, 0}, 30, MapSize, 20);
    EXPECT_TRUE(Inside(Clip(fit, camera->ScreenToWorldPoint({270, 480, 10}))));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(fit[i][j]));
}

}  // namespace
