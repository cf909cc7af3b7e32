/*
 * Checks a projectile's flight frame by frame: when it tests for hits, what a hit leaves behind,
 * how it is aimed and when it ends. The tests copy a template into the world, give the copy a
 * velocity and step time by chosen amounts, so that positions and hit frames can be worked out by
 * hand. The expected numbers rest on a hit-test interval of 0.05 s. A reference to a destroyed
 * projectile compares equal to null, which is how the end of a flight is seen.
 */
#include <vector>

#include "ShootingFixture.h"
#include "engine/core/Math.h"
#include "game/player/Projectile.h"

namespace {

using Client::Weapons::Projectile;

// A projectile template ("fireball", impact "Impact", hitting every layer)
// copied and launched from code the way a gun does it.
struct ProjectileTest : ShootingFixture {
    ProjectileTest() {
        prototype->sceneObject().AddComponent<SharedObject>();
        Field<std::string>(*prototype, "_impactFxName") = "Impact";
        Field<std::string>(*prototype, "_damageMethod") = "fireball";
        Field<Engine::LayerMask>(*prototype, "_layerMask") = {-1};
    }
    // Gravity is written to the template before copying, so the copy starts with it; the value
    // stays there for later launches. The default of zero keeps the flight straight.
    Engine::Ref<Projectile> Launch(glm::vec3 from, glm::vec3 velocity, glm::vec3 gravity = {0, 0, 0}) {
        Field<glm::vec3>(*prototype, "_gravity") = gravity;
        Projectile* projectile = world.Instantiate(*prototype, from, glm::quat(1, 0, 0, 0));
        projectile->velocity(velocity);
        return projectile;
    }
    glm::vec3 Position(const Engine::Ref<Projectile>& projectile) { return projectile->transform().position(); }

    std::unique_ptr<Engine::SceneObject> blueprint = world.CreateDetached("Fireball");
    Projectile* prototype = blueprint->AddComponent<Projectile>();
};

TEST_F(ProjectileTest, HitTestsRunOnceMoreThanTheIntervalHasGatheredAndCoverThePathSinceTheLast) {
    // At 10 units per second along x; the wall is crossed during frame `crossed`.
    struct Case {
        std::vector<float> frames;
        float wallX;
        size_t crossed, hitOnFrame;
    };
    const Case cases[] = {
        // 0.03: no test; 0.06: one test over both frames.
        {{0.03f, 0.03f}, 0.15f, 0, 1},
        // That test keeps 0.01, so 0.01 + 0.03 waits and 0.01 + 0.03 + 0.015 tests.
        {{0.03f, 0.03f, 0.03f, 0.015f}, 0.75f, 2, 3},
        // 0.12 runs one test and keeps 0.02: 0.04 waits, 0.06 tests.
        {{0.12f, 0.02f, 0.02f}, 1.3f, 1, 2},
        {{0.12f}, 0.6f, 0, 0},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallX);
        // Each case gets its own lane, because the walls of earlier cases stay in the world.
        lane += 10;
        HitRecorder* wall = Target("Wall", {c.wallX, 1, lane}, {0.1f, 2, 2});
        auto projectile = Launch({0, 1, lane}, {10, 0, 0});
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            world.Frame(c.frames[frame]);
            bool hit = frame >= c.hitOnFrame;
            ASSERT_EQ(wall->hits->size(), hit ? 1u : 0u) << "frame " << frame;
            EXPECT_EQ(projectile == nullptr, hit) << "frame " << frame;
        }
        EXPECT_EQ(wall->hits->front().damage, 1);
        EXPECT_EQ(wall->hits->front().method, "fireball");
    }
}

TEST_F(ProjectileTest, AHitWithoutHandlerPlaysTheImpactOffTheSurfaceAndEndsTheFlight) {
    Box("Ground", {1.5f, 1, 0}, {1, 2, 2}, GroundLayer);
    auto projectile = Launch({0, 1, 0}, {10, 0, 0});
    world.Frame(0.06f);  // 0 .. 0.6: clear
    ASSERT_TRUE(projectile);
    world.Frame(0.06f);  // 0.6 .. 1.2 meets the face at x = 1
    EXPECT_FALSE(projectile);
    auto* impact = world.Find("Fx/Impact");
    EXPECT_TRUE(impact->GetComponent<Engine::ParticleSystem>()->isPlaying());
    glm::vec3 at = impact->transform().position();
    // The face at x = 1, less 0.1 along its normal, back towards the shooter.
    EXPECT_NEAR(at.x, 0.9f, 1e-3f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
    EXPECT_NEAR(at.z, 0, 1e-3f);
}

TEST_F(ProjectileTest, ItsOwnImpactFlashIsLeftPlayingAtTheHitAndOutlivesTheProjectile) {
    auto impact = world.CreateDetached("OwnImpact");
    auto* flash = impact->AddComponent<Engine::ParticleSystem>();
    flash->settings().playOnAwake = false;
    blueprint->AddChild(std::move(impact));
    Field<Engine::Ref<Engine::ParticleSystem>>(*prototype, "_impactFx") = flash;
    Box("Ground", {1.5f, 1, 0}, {1, 2, 2}, GroundLayer);
    auto projectile = Launch({0, 1, 0}, {10, 0, 0});
    // The second frame brings the hit, at 0.12 s; the third runs with the projectile already gone.
    Frames(3, 0.06f);
    ASSERT_FALSE(projectile);
    Engine::SceneObject* left = world.Find("OwnImpact");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_NEAR(glm::distance(left->transform().position(), glm::vec3(0.9f, 1, 0)), 0, 1e-3f);
    Frames(40, 0.05f);  // past its two seconds
    EXPECT_EQ(world.Find("OwnImpact"), nullptr);
}

// The flight time is distance / 20 × multiplier. For a multiplier of 2 that is 10 / 20 × 2 = 1 s,
// or 100 frames of 0.01 s. The empty layer mask keeps a hit from cutting the flight short.
TEST_F(ProjectileTest, AimedShotsReachTheirPointAfterDistanceOverTwentyTimesTheMultiplier) {
    Field<Engine::LayerMask>(*prototype, "_layerMask") = {0};
    const struct {
        float multiplier;
        int frames;  // of 0.01 s
    } cases[] = {{1, 50}, {2, 100}, {0.5f, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        const glm::vec3 from{0, 1, 0}, to{6, 9, 0};  // 10 apart
        // The launch velocity points along z while the target lies at z = 0, so arriving shows
        // that aiming replaced it.
        auto projectile = Launch(from, {0, 0, 20}, {0, -5, 0});
        projectile->SetVelocityToPoint(to, c.multiplier);
        // One frame early the projectile must still be away from the point, which pins the arrival
        // to a single frame.
        Frames(c.frames - 1, 0.01f);
        EXPECT_GT(glm::distance(Position(projectile), to), 0.05f);
        world.Frame(0.01f);
        // The Euler step lands a little low: gravity × dt × duration / 2.
        EXPECT_LT(glm::distance(Position(projectile), to), 0.03f);
    }
}

TEST_F(ProjectileTest, ALevelShotDropsSlightlyMoreThanTheExactParabolaAndTheTransformFollowsTheSimulation) {
    Field<glm::vec3>(*prototype, "_gravity") = {0, -5, 0};
    Projectile* level = world.Instantiate(*prototype, {0, 10, 0}, glm::quat(1, 0, 0, 0));
    level->velocity({20, 0, 0});  // default gravity kept
    Frames(50, 0.01f);
    // Moving the transform from outside does not move the projectile.
    level->transform().position({100, 100, 100});
    Frames(50, 0.01f);
    glm::vec3 at = level->transform().position();
    EXPECT_NEAR(at.x, 20, 1e-3f);
    // Velocity is updated before position, so after n frames the drop is g × dt² × (1 + ... + n);
    // for 100 frames the sum is 5050.
    EXPECT_NEAR(10 - at.y, 5 * 0.01f * 0.01f * 5050, 1e-3f);  // 2.525 against 2.5 exactly
    EXPECT_NEAR(at.z, 0, 1e-6f);
}

TEST_F(ProjectileTest, TurnsAlongItsVelocityOnlyWhenAsked) {
    for (bool turn : {false, true}) {
        Field<bool>(*prototype, "_needRotationUpdate") = turn;
        auto projectile = Launch({0, 50, 0}, {0, 10, 10}, {0, -5, 0});
        world.Frame(0.1f);
        // Gravity acts before the turn: 10 - 5 × 0.1 = 9.5. Without turning, the copy keeps the
        // identity rotation it was made with and faces +z.
        glm::vec3 expected = turn ? glm::normalize(glm::vec3(0, 9.5f, 10)) : glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(projectile->transform().forward(), expected), 0, 1e-4f) << turn;
    }
}

TEST_F(ProjectileTest, EndsTenSecondsAfterItWasEnabled) {
    auto projectile = Launch({0, 1, 0}, {1, 0, 0});
    // 79 × 0.125 = 9.875 s. The step is exact in binary, so the 80th frame lands on 10 without
    // rounding.
    Frames(79, 0.125f);
    EXPECT_TRUE(projectile);
    world.Frame(0.125f);
    EXPECT_FALSE(projectile);
}

TEST_F(ProjectileTest, EndsBeyondFourThousandUnitsWithoutTestingItsLastStretch) {
    HitRecorder* far = Target("Far", {3000, 1, 0}, {1, 2, 2});
    auto projectile = Launch({0, 1, 0}, {3000, 0, 0});
    world.Frame(0.04f);  // at 120, no test yet
    // By now 1.34 s have gathered and a hit test is due, but the distance check ends the flight
    // first.
    world.Frame(1.3f);   // at 4020: the path over the wall is never tested
    EXPECT_FALSE(projectile);
    EXPECT_TRUE(far->hits->empty());
}

}  // namespace
