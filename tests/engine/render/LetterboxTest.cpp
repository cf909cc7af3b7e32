/*
 * Checks how a window of any shape is fitted with a viewport of the game's aspect, and how window
 * points map into it. Window y grows downwards, game y upwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

namespace {

TEST(LetterboxTest, KeepsTheGameAspectWithBarsOnTheLongSides) {
    struct Case {
        glm::ivec2 window;
        glm::ivec4 viewport;
    };
    // At 1920 by 1080 the width is 1080 * 0.5625 = 607.5, rounded to 608, and each bar takes (1920
    // - 608) / 2 = 656. An empty window still gets a viewport of one pixel.
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},      // exact
        {{1920, 1080}, {656, 0, 608, 1080}},  // landscape: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},   // taller: bars above and below
        {{0, 0}, {0, 0, 1, 1}},               // minimised
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Letterbox(c.window, 540.0f / 960.0f).viewport(), c.viewport);
}

TEST(LetterboxTest, WindowPointsMapToGamePixelsFromTheBottomLeft) {
    Engine::Letterbox box({1920, 1080}, 540.0f / 960.0f);
    EXPECT_EQ(box.ToGame({656, 1080}), glm::vec2(0, 0));
    EXPECT_EQ(box.ToGame({656 + 608, 0}), glm::vec2(608, 1080));
    EXPECT_TRUE(box.Contains({960, 540}));
    EXPECT_FALSE(box.Contains({100, 540}));  // on a bar
}

}  // namespace
