/*
 * Checks ApplyEase, which turns a progress value into an eased one, at three kinds of point: the
 * ends and beyond them for the listed curves, inner points against worked values, and the
 * stretches where the Back curves leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/effects/Ease.h"

namespace {

using Engine::Ease;

// Kept by hand: an Ease missing from this list is passed over by the end and clamp checks.
const Ease AllEases[] = {Ease::Linear,   Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,  Ease::InOutQuart,
                         Ease::InSine,   Ease::OutSine,  Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
                         Ease::InOutExpo, Ease::InBack,  Ease::OutBack,   Ease::InOutBack};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_FLOAT_EQ(Engine::ApplyEase(ease, 0), 0);
        EXPECT_FLOAT_EQ(Engine::ApplyEase(ease, 1), 1);
        EXPECT_FLOAT_EQ(Engine::ApplyEase(ease, -0.5f), 0);
        EXPECT_FLOAT_EQ(Engine::ApplyEase(ease, 1.5f), 1);
    }
}

TEST(EaseTest, MidpointsShowEachCurvesCharacter) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InQuad at 0.5 is 0.5 * 0.5 = 0.25 and OutQuad mirrors it, 1 - 0.25 = 0.75. InOut curves
    // cross 0.5 halfway whatever their power, so InOutQuad is also sampled at the quarters: 2 *
    // 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InQuart, 0.5f, 0.0625f},   {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::InSine, 0.5f, 0.29289f},   {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},   {Ease::InBack, 0.5f, -0.08770f},  {Ease::OutBack, 0.5f, 1.08770f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The table is rounded to five decimals, so an exact comparison would fail.
        EXPECT_NEAR(Engine::ApplyEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackCurvesOvershootOnTheirSide) {
    EXPECT_LT(Engine::ApplyEase(Ease::InBack, 0.2f), 0);
    EXPECT_GT(Engine::ApplyEase(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(Engine::ApplyEase(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(Engine::ApplyEase(Ease::InOutBack, 0.9f), 1);
}

}  // namespace
