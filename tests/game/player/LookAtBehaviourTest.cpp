/*
 * Tests that LookAtBehaviour turns a body, and tilts the camera on it, by a share of the remaining
 * angle each frame. The fixture holds the behaviour itself rather than as a component in the
 * world, so Turn sets the speed, advances the world and then calls Run. Tests give a goal through
 * direction or point, call Turn and compare the resulting rotations by the angle between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/player/LookAtBehaviour.h"
#include "support/AuthoredField.h"

namespace {

using Client::Players::LookAtBehaviour;
using Engine::Math::Angle;
using Engine::Math::LookRotation;
using TestSupport::AuthoredField;

// Angles between float quaternions are good to a few hundredths of a degree.
constexpr float kDegrees = 0.1f;

// A body at the origin facing +z with its camera 1.5 above it, switched on.
struct LookAtBehaviourTest : ::testing::Test {
    LookAtBehaviourTest() {
        body = &world.CreateObject("Body")->transform();
        camera = &world.CreateObject("Camera", body)->transform();
        camera->localPosition({0, 1.5f, 0});
        AuthoredField<Engine::Ref<Engine::Transform>>(look, "_transform") = body;
        AuthoredField<Engine::Ref<Engine::Transform>>(look, "_cameraTransform") = camera;
        look.enabled(true);
    }
    // One frame of `seconds`, then the turn as the owner runs it after the updates.
    void Turn(float seconds, float rotateSpeed = 1) {
        AuthoredField<float>(look, "_rotateSpeed") = rotateSpeed;
        // The frame has to come before Run, which works with that frame's time: 0.25 s at speed 1
        // gives a share of 0.25.
        world.Frame(seconds);
        look.Run();
    }

    Engine::World world;
    Engine::Transform* body = nullptr;
    Engine::Transform* camera = nullptr;
    LookAtBehaviour look;
};

// The goal +x is 90 degrees from +z. The first turn covers a quarter of that, 22.5, and leaves
// 67.5; the second covers a quarter of the rest, 16.875, and ends at 39.375. A constant rate would
// reach 45.
TEST_F(LookAtBehaviourTest, EachFrameClosesFrameTimeTimesSpeedOfTheRemainingAngle) {
    look.direction({1, 0, 0});
    Turn(0.25f);
    EXPECT_NEAR(Angle(body->rotation(), glm::quat(1, 0, 0, 0)), 22.5f, kDegrees);
    Turn(0.25f);
    EXPECT_NEAR(Angle(body->rotation(), glm::quat(1, 0, 0, 0)), 22.5f + 67.5f * 0.25f, kDegrees);
}

TEST_F(LookAtBehaviourTest, AFractionOfOneOrMoreLandsOnTheGoals) {
    struct Case {
        float seconds, speed;
    };
    // The shares are 0.25 * 4 = 1 and 0.5 * 10 = 5; a share above 1 may not carry the body past
    // the goal.
    for (const Case& c : {Case{0.25f, 4}, Case{0.5f, 10}}) {
        body->rotation(glm::quat(1, 0, 0, 0));
        look.direction({-1, 0, 0});
        Turn(c.seconds, c.speed);
        EXPECT_NEAR(Angle(body->rotation(), LookRotation({-1, 0, 0})), 0, kDegrees) << c.seconds * c.speed;
    }
}

TEST_F(LookAtBehaviourTest, ADirectionTurnsTheBodyByItsHorizontalPartOnly) {
    look.direction({1, 5, 1});
    Turn(0.5f);
    const glm::quat steep = body->rotation();
    body->rotation(glm::quat(1, 0, 0, 0));
    look.direction({1, 0, 1});
    Turn(0.5f);
    EXPECT_NEAR(Angle(steep, body->rotation()), 0, kDegrees);
    EXPECT_NEAR(glm::length(body->up() - glm::vec3(0, 1, 0)), 0, 1e-5f);
}

TEST_F(LookAtBehaviourTest, APointTurnsTheBodyFlatAndTiltsTheCameraOnly) {
    struct Case {
        const char* what;
        glm::vec3 bodyFacing;
        glm::vec3 point;
        glm::vec3 cameraLooks;  // in the body's space
    };
    // The camera's goal comes from the offset in the space of the body before it turns, without
    // the sideways part. For {4, -8.5, 10} the offset from the camera at height 1.5 is {4, -10,
    // 10}, so the pitch is 45 degrees, not the 42.9 that the full horizontal distance of 10.77
    // would give.
    const Case cases[] = {
        {"at the camera's height", {0, 0, 1}, {0, 1.5f, 10}, {0, 0, 1}},
        {"below, off to the side", {0, 0, 1}, {4, -8.5f, 10}, {0, -10, 10}},
        {"above", {0, 0, 1}, {0, 11.5f, 10}, {0, 10, 10}},
        {"below, ahead of a turned body", {1, 0, 0}, {10, -8.5f, 0}, {0, -10, 10}},
    };
    for (const Case& c : cases) {
        body->rotation(LookRotation(c.bodyFacing));
        camera->localRotation(glm::quat(1, 0, 0, 0));
        look.point(c.point);
        Turn(1);
        EXPECT_NEAR(Angle(body->rotation(), LookRotation({c.point.x, 0, c.point.z})), 0, kDegrees) << c.what;
        // The horizontal offset is the body's to turn: the camera only pitches.
        EXPECT_NEAR(Angle(camera->localRotation(), LookRotation(c.cameraLooks)), 0, kDegrees) << c.what;
    }
}

TEST_F(LookAtBehaviourTest, ADirectionAfterAPointLevelsTheCameraAtTheBodysRate) {
    look.point({0, -8.5f, 10});
    Turn(1);
    const float tilt = Angle(camera->localRotation(), glm::quat(1, 0, 0, 0));
    ASSERT_NEAR(tilt, 45, kDegrees);

    // A direction makes level the camera's goal: a quarter of the 45 degrees goes and 33.75
    // remain, while the body covers 22.5 of its 90.
    look.direction({1, 0, 0});
    Turn(0.25f);
    EXPECT_NEAR(Angle(body->rotation(), glm::quat(1, 0, 0, 0)), 22.5f, kDegrees);
    EXPECT_NEAR(Angle(camera->localRotation(), glm::quat(1, 0, 0, 0)), tilt * 0.75f, kDegrees);
}

}  // namespace
