/*
 * Steps a small world frame by frame and compares the pose an animator writes into a body and its
 * arm with values worked out from the clips' keys. The fixture's controller points at clips it
 * owns, and tests alter these or the states before running frames. A recorder on the same object
 * receives the marks passed during playback, which covers their order, their number and what
 * happens when a handler switches state. A last test reads a controller and clip from content
 * files instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"

namespace {

using Engine::AnimationClip;
using Engine::Animator;
using Engine::Keyframe;

// Records the marked frames it is offered; "Switch" makes the animator play "idle".
struct MarkRecorder : Engine::Component, Engine::IAnimationEventReceiver {
    std::vector<std::string> calls;
    bool OnAnimationEvent(const std::string& operation, const std::string& argument) override {
        if (operation == "Unknown") return false;
        calls.push_back(argument.empty() ? operation : operation + "(" + argument + ")");
        // Runs while the animator is still handing out the marks of this frame.
        if (operation == "Switch") GetComponent<Animator>()->Play("idle");
        return true;
    }
};

// A model "body" with "Hips/Arm" below it, and a controller with:
//   walk  (default, loops, 1 s): the body slides 0 -> 2 along z, the arm turns 0 -> 90 degrees about y
//   idle  (loops, 1 s): the body stands at z = 4
//   attack (once, 1 s): marks as each test sets them
struct AnimatorTest : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* body = world.CreateObject("body");
    Engine::SceneObject* arm = world.CreateObject("Arm", &world.CreateObject("Hips", &body->transform())->transform());
    AnimationClip walk, idle, attack;
    Engine::AnimatorController controller;
    Animator* animator = nullptr;
    MarkRecorder* marks = nullptr;

    void SetUp() override {
        // Each track holds a part name, then position, rotation and scale keys; an empty name
        // means the animator's own object. "Arm" is found although "Hips" lies between.
        walk.tracks() = {{"", {{0, glm::vec3(0)}, {1, glm::vec3(0, 0, 2)}}, {}, {}},
                         {"Arm", {}, {{0, Engine::Math::Euler(0, 0, 0)}, {1, Engine::Math::Euler(0, 90, 0)}}, {}}};
        idle.tracks() = {{"", {{0, glm::vec3(0, 0, 4)}}, {}, {}}};
        // Set by hand because idle has a single key at 0 and attack has no keys; walk has keys up
        // to 1 s.
        idle.length(1);
        attack.length(1);
        controller.states() = {{"walk", &walk, true, 1}, {"idle", &idle, true, 1}, {"attack", &attack, false, 1}};
        animator = body->AddComponent<Animator>();
        animator->controller(&controller);
        marks = body->AddComponent<MarkRecorder>();
    }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    float z() const { return body->transform().localPosition().z; }
    float armYaw() const { return Engine::Math::EulerAngles(arm->transform().localRotation()).y; }
};

TEST_F(AnimatorTest, DefaultStateSamplesItsPartsAndLoops) {
    // A quarter of the pass: 0.25 of the way to z = 2 is 0.5, and of 90 degrees is 22.5.
    Run(1, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "walk");
    EXPECT_NEAR(z(), 0.5f, 1e-5f);
    EXPECT_NEAR(armYaw(), 22.5f, 1e-3f);
    Run(4, 0.25f);  // 1.25 s: the second pass
    EXPECT_NEAR(z(), 0.5f, 1e-5f);
    // The normalized time keeps counting passes, while the pose uses only the fraction.
    EXPECT_NEAR(animator->normalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, StateThatDoesNotLoopHoldsItsLastPose) {
    controller.states()[0].loop = false;
    // 3 s of a one-second clip: both the pose and the normalized time stop at the end.
    Run(30);
    EXPECT_FLOAT_EQ(z(), 2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, PlayRestartsEvenTheCurrentStateAndSpeedScalesTime) {
    Run(5);
    animator->Play("walk");
    animator->speed(2);
    // One frame of 0.1 s at double speed is 0.2 s from the start, so z = 0.4. Without the restart
    // it would be 0.7 s and z = 1.4.
    Run(1);
    EXPECT_NEAR(z(), 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndChangesNothing) {
    Run(1);
    Engine::Log::Capture log;
    animator->Play("fly");
    animator->CrossFadeInFixedTime("fly", 0.25f);
    // One warning from each of the two calls.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"fly\""));
    EXPECT_EQ(animator->currentStateName(), "walk");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseOfTheMomentInFixedTime) {
    Run(5);  // walk at z = 1
    animator->CrossFadeInFixedTime("idle", 0.4f);
    EXPECT_EQ(animator->currentStateName(), "idle");
    Run(2);
    EXPECT_TRUE(animator->isInTransition());
    // The old pose is frozen when the fade begins. Had walk played on to 0.7 s, z would be 1.4
    // there and the blend 2.7.
    EXPECT_NEAR(z(), 2.5f, 1e-5f);  // halfway from 1 to 4
    Run(2);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_FLOAT_EQ(z(), 4);
    // walk had turned the arm to 45 degrees at 0.5 s, and idle has no track for it.
    EXPECT_NEAR(armYaw(), 45, 1e-3f) << "parts the new state does not key stay as they were";
}

TEST_F(AnimatorTest, CrossFadeInterruptingAnotherStartsFromTheBlendedPose) {
    Run(5);
    animator->CrossFadeInFixedTime("idle", 0.4f);
    Run(2);  // z = 2.5
    animator->CrossFadeInFixedTime("walk", 0.2f);
    Run(1);  // halfway from 2.5 to walk's 0.2
    // (2.5 + 0.2) / 2 = 1.35; starting from idle's own z = 4 would give 2.1.
    EXPECT_NEAR(z(), 1.35f, 1e-5f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAlone) {
    Run(3);
    animator->enabled(false);
    body->transform().localPosition({5, 0, 0});
    Run(5);
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(5, 0, 0));
    animator->enabled(true);
    Run(1);
    // Three frames before and one after make 0.4 s, so z = 0.8. Time spent disabled does not
    // count, or it would be 0.9 s and z = 1.8.
    EXPECT_NEAR(z(), 0.8f, 1e-5f) << "resumes where it stopped";
}

TEST_F(AnimatorTest, MarksFireOncePerPassWhateverTheFrameLength) {
    // Listed out of time order on purpose for the check: the mark at 0 is still expected first.
    walk.events() = {{0.5f, "OnAnimAttack", ""}, {0, "ActivateItem", "Sword"}};
    struct Case {
        float dt;
        int frames;
        std::vector<std::string> expected;
    };
    // All cases reach at least 1.6 s and stay below 2 s, so they pass the marks at 0, 0.5, 1 and
    // 1.5 s.
    const std::vector<std::string> twoPasses = {"ActivateItem(Sword)", "OnAnimAttack", "ActivateItem(Sword)",
                                                "OnAnimAttack"};
    const Case cases[] = {
        {0.1f, 18, twoPasses},   // small steps: the start mark on the first step, then each wrap
        {0.8f, 2, twoPasses},    // each frame steps over a mark
        {1.8f, 1, twoPasses},    // one frame across a whole pass and more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        animator->Play("walk");
        // The recorder keeps its calls across cases, so it is emptied before each.
        marks->calls.clear();
        Run(c.frames, c.dt);
        EXPECT_EQ(marks->calls, c.expected);
    }
}

TEST_F(AnimatorTest, MarkAtTheEndOfAStateThatDoesNotLoopFiresOnce) {
    attack.events() = {{1, "OnAnimThrow", ""}};
    animator->Play("attack");
    Run(9);
    EXPECT_TRUE(marks->calls.empty());
    // Runs to 1.9 s in all; the state stands at its end from 1 s on, and the mark must not repeat.
    Run(10);
    EXPECT_EQ(marks->calls, std::vector<std::string>{"OnAnimThrow"});
}

TEST_F(AnimatorTest, MarksStopWhenAHandlerSwitchesState) {
    attack.events() = {{0.2f, "Switch", ""}, {0.4f, "OnAnimAttack", ""}};
    animator->Play("attack");
    // One frame of 0.5 s covers both marks, so the second is dropped only because the first
    // handler left the state.
    Run(1, 0.5f);
    EXPECT_EQ(marks->calls, std::vector<std::string>{"Switch"});
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, MarksOfAFadedOutStateDoNotFire) {
    walk.events() = {{0.5f, "OnAnimAttack", ""}};
    Run(4);
    animator->CrossFadeInFixedTime("idle", 0.25f);
    // walk would have reached 0.9 s by now, past its mark at 0.5 s, had it gone on playing.
    Run(5);
    EXPECT_TRUE(marks->calls.empty());
}

TEST_F(AnimatorTest, MarkWithoutAReceiverIsReported) {
    attack.events() = {{0.1f, "Unknown", ""}};
    animator->Play("attack");
    Engine::Log::Capture log;
    Run(2);
    EXPECT_TRUE(log.Contains("no receiver for \"Unknown\""));
}

}  // namespace

namespace {

TEST(AnimationContentTest, ControllerAndClipReadFromContent) {
    // The types are registered before the content is loaded, so that the files can be read into
    // them.
    Engine::RegisterAnimationTypes();
    Engine::World world;
    auto& content = world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/tests/fixtures/animation");
    auto* controller = content.Load<Engine::AnimatorController>("animators/body.json");
    ASSERT_NE(controller, nullptr);
    const Engine::AnimatorState* attack = controller->defaultState();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "attack");
    EXPECT_FALSE(attack->loop);
    EXPECT_EQ(attack->speed, 2);
    EXPECT_TRUE(controller->FindState("idle-simple")->loop);
    const Engine::AnimationClip* clip = attack->clip;
    ASSERT_NE(clip, nullptr);
    // Two states naming the same clip share one loaded object.
    EXPECT_EQ(clip, controller->FindState("idle-simple")->clip.get());
    ASSERT_EQ(clip->tracks().size(), 2u);
    // Compares rotations by the angle between them, since a quaternion and its negative are the
    // same rotation.
    EXPECT_NEAR(Engine::Math::Angle(clip->tracks()[0].rotation[1].value, Engine::Math::Euler(0, 90, 0)), 0, 1e-3f);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].argument, "Sword");
}

}  // namespace
