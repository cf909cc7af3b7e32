/*
 * Drives a playlist that switches an animator through a list of states, in a world stepped by 0.1
 * s frames. The fixture puts both components on one object; the playlist picks the state, the
 * animator plays it, and marks in the clips are counted by the playlist.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPlaylist.h"
#include "engine/core/World.h"

namespace {

// "pose" (1 s, a mark "Hit" at 0.5 s) and "rest" (1 s), each shown for 2 s.
struct AnimatorPlaylistTest : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* model = world.CreateObject("model");
    Engine::AnimationClip pose, rest;
    Engine::AnimatorController controller;
    Engine::Animator* animator = nullptr;
    Engine::AnimatorPlaylist* playlist = nullptr;

    void SetUp() override {
        pose.length(1);
        pose.events() = {{0.5f, "Hit", ""}};
        rest.length(1);
        // "rest" comes first here and "pose" first in the playlist, so a test can tell the
        // controller's default from the playlist's choice.
        controller.states() = {{"rest", &rest, true, 1}, {"pose", &pose, true, 1}};
        animator = model->AddComponent<Engine::Animator>();
        animator->controller(&controller);
        playlist = model->AddComponent<Engine::AnimatorPlaylist>();
        playlist->states({"pose", "rest"});
        playlist->seconds(2);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1f);
    }
};

TEST_F(AnimatorPlaylistTest, ShowsEachStateInTurnFadingBetweenThemAndStartsAgain) {
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "pose") << "the first listed state, not the controller's default";
    EXPECT_FALSE(animator->isInTransition());
    Run(20);  // 2.1 s
    EXPECT_EQ(playlist->current(), "rest");
    EXPECT_EQ(animator->currentStateName(), "rest");
    EXPECT_TRUE(animator->isInTransition());
    Run(20);  // 4.1 s: back to the first
    EXPECT_EQ(animator->currentStateName(), "pose");
}

TEST_F(AnimatorPlaylistTest, CountsTheMarkedFramesItAnswers) {
    // At 2 s the one-second clip has passed its mark twice, at 0.5 s and at 1.5 s.
    Run(20);  // two passes of "pose"
    EXPECT_EQ(playlist->marks("Hit"), 2);
    EXPECT_EQ(playlist->marks("Other"), 0);
}

TEST_F(AnimatorPlaylistTest, WithoutStatesLeavesTheAnimatorAlone) {
    // Replaces the list from SetUp before the first frame, so the playlist has not yet touched the
    // animator.
    playlist->states({});
    Run(30);
    EXPECT_EQ(animator->currentStateName(), "rest") << "the controller's default";
    EXPECT_EQ(playlist->current(), "");
}

}  // namespace
