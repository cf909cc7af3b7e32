/*
 * Checks where tweens place an object frame by frame, and that the ballistic formulas meet their
 * end points. A tween is a routine that takes its first step as soon as it starts, using the delta
 * time of the latest frame, so each test runs a frame before starting one. The fixture then
 * advances the world with a fixed delta, records the placements and notes the frame in which the
 * callback ran. Completion comes one frame after the first placement past the duration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/framework/BallisticsExtension.h"
#include "game/framework/Tweener.h"

namespace {

using Quarn::Tweener;

// Has no behaviour of its own; it only gives routines a component to run on.
struct Mover : Engine::Component {};

// Records the mover after its first step and after every frame, and the
// frame in which the tween completed.
struct TweenerTest : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* object = world.CreateObject("mover");
    Mover* mover = object->AddComponent<Mover>();
    Engine::Transform& moved = object->transform();
    std::vector<glm::vec3> placements;
    // Zero means not completed, which works because frames are counted from 1.
    int completedAt = 0;
    int frame = 0;

    // Starts the routine inside a frame of `dt`, as a component would.
    void Run(float dt, int frames, Engine::Routine (*make)(TweenerTest&)) {
        world.Frame(dt);  // the first step reads this frame's delta time
        mover->StartRoutine(make(*this));
        placements.push_back(moved.position());
        for (frame = 1; frame <= frames; ++frame) {
            world.Frame(dt);
            // Skips the completing frame, so the list holds only placements made by the tween.
            if (!completedAt) placements.push_back(moved.position());
        }
    }
    Tweener::Callback Done() {
        // Reads the counter when the tween ends, so loops outside Run must advance the same
        // member.
        return [this] { completedAt = frame; };
    }
};

MATCHER_P(Near, expected, "") { return glm::length(arg - expected) < 1e-4f; }

TEST_F(TweenerTest, JumpFollowsTheEasedLineWithTheArcOnTheUnclampedTime) {
    Run(0.25f, 6, [](TweenerTest& t) { return Tweener::JumpToPointTween(t.moved, {10, 0, 0}, 3, 1, t.Done()); });
    // The eased share is t * t * (3 - 2 * t): at 0.25 it is 0.15625, which puts x at 1.5625 of 10.
    // The height is 3 * sin(Pi * t), so it is s at 0.25 and -s at 1.25, where x already rests at
    // its end.
    const float s = 3 * std::sin(Engine::Math::Pi / 4);
    // Times 0.25, 0.5, 0.75, 1 and 1.25: the last placement is the first past 1.
    EXPECT_THAT(placements, ::testing::ElementsAre(Near(glm::vec3(1.5625f, s, 0)), Near(glm::vec3(5, 3, 0)),
                                                   Near(glm::vec3(8.4375f, s, 0)), Near(glm::vec3(10, 0, 0)),
                                                   Near(glm::vec3(10, -s, 0))));
    // Time 1 in frame 3 is not yet past the duration, so frame 4 places once more at 1.25 and
    // frame 5 completes.
    EXPECT_EQ(completedAt, 5);
    EXPECT_THAT(moved.position(), Near(glm::vec3(10, -s, 0)));
}

TEST_F(TweenerTest, AJumpEndsSlightlyBelowItsTargetAndWithoutHeightExactlyOnIt) {
    Run(0.505f, 3, [](TweenerTest& t) { return Tweener::JumpToPointTween(t.moved, {0, 2, 0}, 3, 1, t.Done()); });
    // 3 * sin(1.01 * Pi) is about -0.0942, so the arc has just dipped below the target.
    EXPECT_NEAR(moved.position().y, 2 - 0.0942f, 1e-3f);  // time 1.01
    EXPECT_EQ(completedAt, 2);

    Engine::SceneObject* other = world.CreateObject("other");
    other->transform().position({1, 1, 1});
    std::vector<glm::vec3> flat;
    // Needs no frame first, as the delta is still 0.505 from Run. Without height there is no arc
    // to overshoot, and the callback may be left out.
    mover->StartRoutine(Tweener::JumpToPointTween(other->transform(), {5, 1, -3}, 0, 1));
    for (int i = 0; i < 3; ++i) {
        flat.push_back(other->transform().position());
        world.Frame(0.505f);
    }
    const float eased = 0.505f * 0.505f * (3 - 2 * 0.505f);
    EXPECT_THAT(flat, ::testing::ElementsAre(Near(glm::vec3(1, 1, 1) + glm::vec3(4, 0, -4) * eased),
                                             Near(glm::vec3(5, 1, -3)), Near(glm::vec3(5, 1, -3))));
}

TEST_F(TweenerTest, AFrameLongerThanTheDurationPlacesAtOnceAndCompletesNextFrame) {
    Run(2.0f, 2, [](TweenerTest& t) { return Tweener::JumpToPointTween(t.moved, {4, 0, 0}, 3, 1, t.Done()); });
    ASSERT_EQ(placements.size(), 1u);
    // Time is 2 at the first step: the line is held at its end while the arc has gone through a
    // full turn, back to about zero.
    EXPECT_THAT(placements[0], Near(glm::vec3(4, 3 * std::sin(2 * Engine::Math::Pi), 0)));
    EXPECT_EQ(completedAt, 1);
}

TEST_F(TweenerTest, MovingTowardsATransformEndsAtItsCurrentOffsetPoint) {
    // Static because Run takes a plain function pointer, and a lambda that captures a local cannot
    // become one.
    static Engine::SceneObject* target;
    target = world.CreateObject("target");
    target->transform().position({0, 0, 10});
    target->transform().rotation(Engine::Math::Euler(0, 90, 0));
    target->transform().localScale(glm::vec3(2));
    Run(0.25f, 2, [](TweenerTest& t) {
        return Tweener::MoveToTransformTween(t.moved, target->transform(), {1, 0, 0}, 1, t.Done());
    });
    target->transform().position({5, 0, 5});  // moves during the tween
    // Continues the count where Run stopped, after frames 1 and 2, so Done still records the right
    // frame.
    for (frame = 3; frame <= 6; ++frame) world.Frame(0.25f);
    EXPECT_EQ(completedAt, 5);
    EXPECT_THAT(moved.position(), Near(target->transform().TransformPoint({1, 0, 0})));
    // The offset (1, 0, 0) is doubled by the scale and turned to (0, 0, -2) by the yaw of 90
    // degrees; added to (5, 0, 5) it gives (5, 0, 3).
    EXPECT_THAT(moved.position(), Near(glm::vec3(5, 0, 3)));
}

TEST_F(TweenerTest, RotationEasesAlongTheShorterArcAndStopsWithItsComponent) {
    const glm::quat goal = Engine::Math::Euler(0, 90, 0);
    world.Frame(0.5f);
    mover->StartRoutine(Tweener::RotateTo(moved, goal, 1, Done()));
    // Half the time is also half the eased way, hence 45 of the 90 degrees.
    EXPECT_NEAR(Engine::Math::Angle(moved.rotation(), Engine::Math::Euler(0, 45, 0)), 0, 1e-3f);
    frame = 1;
    world.Frame(0.5f);
    EXPECT_NEAR(Engine::Math::Angle(moved.rotation(), goal), 0, 1e-3f);

    Engine::SceneObject* other = world.CreateObject("other");
    auto* runner = other->AddComponent<Mover>();
    bool completed = false;
    runner->StartRoutine(Tweener::JumpToPointTween(other->transform(), {9, 0, 0}, 1, 1, [&] { completed = true; }));
    // Disabling the component ends its routine for good, so the callback never runs, while the
    // mover's own tween carries on.
    runner->enabled(false);
    for (frame = 2; frame <= 5; ++frame) world.Frame(0.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(completedAt, 3);  // times 0.5, 1 and 1.5 placed, then done
}

TEST(BallisticsExtensionTest, VelocityAndTrajectoryMeetTheirEnds) {
    using Quarn::BallisticsExtension;
    const glm::vec3 from{0, 0, 0}, to{10, 0, 0}, g{0, -10, 0};
    // Distance over time less half of gravity times time: (5, 0, 0) - (0, -10, 0) * 2 / 2. These
    // values are exact in float, which allows plain equality.
    EXPECT_EQ(BallisticsExtension::GetVelocity(from, to, g, 2), glm::vec3(5, 10, 0));
    EXPECT_EQ(BallisticsExtension::LerpTrajectory(from, to, g, 2, 1), glm::vec3(5, 5, 0));  // the apex

    struct Case {
        glm::vec3 from, to, gravity;
        float duration;
    };
    // Uneven numbers and a gravity with sideways parts, so that no axis passes merely by being
    // zero.
    for (const Case& c : {Case{{1, 2, 3}, {-4, 7, 0.5f}, {0, -9.81f, 0}, 0.7f}, Case{{0, 5, 0}, {3, 0, 8}, {1, -2, 0.5f}, 3}}) {
        EXPECT_THAT(BallisticsExtension::LerpTrajectory(c.from, c.to, c.gravity, c.duration, 0), Near(c.from));
        EXPECT_THAT(BallisticsExtension::LerpTrajectory(c.from, c.to, c.gravity, c.duration, c.duration), Near(c.to));
        // Without gravity the path is a straight line at constant speed.
        EXPECT_THAT(BallisticsExtension::GetVelocity(c.from, c.to, glm::vec3(0), c.duration),
                    Near((c.to - c.from) / c.duration));
    }
}

}  // namespace
