/*
 * Checks how a camera turns world points into screen points and rays and back, and how a world's
 * cameras are looked up and ordered. The tests get their cameras from the fixture's Make, in a
 * world whose input system has been given a 540 by 960 screen, so the centre pixel is (270, 480).
 * Screen points count from the bottom left, and their z carries the depth along the camera's
 * forward.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using Engine::Camera;

struct CameraTest : ::testing::Test {
    CameraTest() { world.System<Engine::Input>().screenSize({540, 960}); }
    // Adds one more camera to the fixture's world and returns a pointer the tests never delete.
    // Earlier cameras stay, so a loop over both projections ends with two of them.
    Camera* Make(const glm::vec3& position, const glm::vec3& euler, bool orthographic = false) {
        auto* object = world.CreateObject("camera");
        object->transform().position(position);
        object->transform().eulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic(orthographic);
        return camera;
    }
    Engine::World world;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, PointInFrontRightAndAboveLandsRightOfAndAboveCentre) {
    for (bool orthographic : {false, true}) {
        Camera* camera = Make({0, 0, 0}, {0, 0, 0}, orthographic);
        glm::vec3 screen = camera->WorldToScreenPoint({1, 0.5f, 5});
        EXPECT_GT(screen.x, 270) << orthographic;
        EXPECT_GT(screen.y, 480) << orthographic;
        EXPECT_FLOAT_EQ(screen.z, 5);
        ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {270, 480, 5});
    }
}

TEST_F(CameraTest, TurnedCameraSeesItsOwnRightOnTheRight) {
    // Turned 90 degrees about y, the camera looks along world +x; its right is world -z.
    Camera* camera = Make({0, 0, 0}, {0, 90, 0});
    EXPECT_GT(camera->WorldToScreenPoint({5, 0, -1}).x, 270);
    EXPECT_LT(camera->WorldToScreenPoint({5, 0, 1}).x, 270);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        glm::vec3 position, euler;
        bool orthographic;
        glm::vec3 screen;
    };
    // The cases mix both projections with pitch, yaw and roll, depths from 0.5 to 40, and one
    // pixel on the screen's edge, (0, 960).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false, {10, 20, 3}},
        {{3, 8, -12}, {25, -40, 0}, false, {500, 900, 40}},
        {{-2, 1, 4}, {-10, 170, 30}, false, {270, 100, 0.5f}},
        {{0, 10, 0}, {90, 0, 0}, true, {0, 960, 7}},
        {{5, 5, 5}, {15, 45, 0}, true, {333, 444, 2}},
    };
    for (const auto& c : cases) {
        Camera* camera = Make(c.position, c.euler, c.orthographic);
        glm::vec3 world = camera->ScreenToWorldPoint(c.screen);
        // The tolerance counts pixels in x and y but world units in z.
        ExpectNear(camera->WorldToScreenPoint(world), c.screen, 2e-2f);
        // The world point lies at the asked depth along the camera's forward.
        EXPECT_NEAR(glm::dot(world - c.position, camera->transform().forward()), c.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, RayThroughScreenPointHitsWhatProjectsThere) {
    for (bool orthographic : {false, true}) {
        Camera* camera = Make({1, 2, 3}, {20, 30, 0}, orthographic);
        // Ten ahead, two right and one down: off the centre, so a ray that merely followed the
        // camera's forward from its position would miss it.
        glm::vec3 target = camera->transform().position() + camera->transform().forward() * 10.0f +
                           camera->transform().right() * 2.0f - camera->transform().up() * 1.0f;
        glm::vec3 screen = camera->WorldToScreenPoint(target);
        // Only the pixel goes in. The depth is dropped, so the ray has to pass through the target
        // without being told how far away it is.
        Engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        // With a direction of length 1 this is the distance to the ray's point nearest the target;
        // that point equals the target only if the ray passes through it.
        float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 1e-3f);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                    camera->nearClipPlane(), 1e-4f);
    }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithScreenPoints) {
    Camera* camera = Make({0, 1, -5}, {10, 20, 0});
    glm::vec3 point(2, 0, 3);
    glm::vec4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(point, 1);
    // The divide by w brings the visible range to -1..1 on each axis.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    // Maps -1..1 onto 0..540 pixels: an ndc.x of 0 gives 270, the middle column.
    EXPECT_NEAR((ndc.x + 1) * 270, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 480, screen.y, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1);  // inside the depth range
    EXPECT_LT(clip.z / clip.w, 1);
}

TEST_F(CameraTest, ViewportRectShiftsScreenPoints) {
    Camera* camera = Make({0, 0, 0}, {0, 0, 0});
    // The rect is x, y, width and height as fractions of the screen. The right half runs from
    // pixel 270 to 540, so its centre column is 270 + 135 = 405, while the row stays at 480.
    camera->rect({0.5f, 0, 0.5f, 1});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {405, 480, 5});
    glm::vec3 back = camera->ScreenToWorldPoint({405, 480, 5});
    ExpectNear(back, {0, 0, 5});
}

TEST_F(CameraTest, MainAndInterfaceCamerasAreFoundByFlagAndDrawByDepth) {
    Camera* plain = Make({0, 0, 0}, {0, 0, 0});
    Camera* overlay = Make({0, 0, 0}, {0, 0, 0});
    Camera* game = Make({0, 0, 0}, {0, 0, 0});
    // The depths differ from the order of creation: game keeps its default, which has to sort
    // between -1 and 5.
    plain->depth(-1);
    overlay->isInterface(true);
    overlay->depth(5);
    game->isMain(true);
    EXPECT_EQ(Camera::main(world), game);
    EXPECT_EQ(Camera::interfaceCamera(world), overlay);
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{plain, game, overlay}));
    // A disabled camera no longer counts as main, and no other enabled camera takes its place.
    game->enabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
