/*
 * Compares Easing::Evaluate with values worked out by hand. A table of ease, time and expected
 * result feeds one parameterised test, and the plain tests below check what whole groups of curves
 * share: their ends, their middle, overshoot, clamping and flashing.
 */
#include "engine/tween/Easing.h"
#include <cmath>
#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

namespace
{
struct Sample
{
    Ease ease;
    float t;
    float expected;
};

// Closed-form values of the standard curves.
const Sample kSamples[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
    {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
    {Ease::InOutSine, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.75f, (std::sqrt(0.75f) + 1) / 2},
    {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    {Ease::OutBack, 0.5f, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},
    {Ease::InOutBack, 0.25f, (0.25f * ((1.70158f * 1.525f + 1) * 0.5f - 1.70158f * 1.525f)) / 2},
    {Ease::InBounce, 0.5f, 1 - 0.765625f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 7.5625f * 0.0625f},
    {Ease::OutBounce, 0.75f, 7.5625f * std::pow(0.75f - 2.25f / 2.75f, 2.0f) + 0.9375f},
    {Ease::InOutBounce, 0.25f, (1 - 0.765625f) / 2},
    {Ease::OutElastic, 0.25f,
     std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1},
    {Ease::InElastic, 0.75f, -(std::pow(2.0f, -2.5f) * std::sin((-0.25f - 0.075f) * 2 * 3.14159265f / 0.3f))},
};

class EasingTable : public ::testing::TestWithParam<Sample>
{
};
} // namespace

TEST_P(EasingTable, MatchesClosedForm)
{
    const Sample& s = GetParam();
    // The message names the curve and time, since a failing table row is otherwise only an index.
    EXPECT_NEAR(Easing::Evaluate(s.ease, s.t), s.expected, 1e-5f)
        << "ease " << static_cast<int>(s.ease) << " t " << s.t;
}

INSTANTIATE_TEST_SUITE_P(Curves, EasingTable, ::testing::ValuesIn(kSamples));

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by number, so it relies on the curves from Linear to InOutBounce having
    // consecutive values. Flash is tested apart because it may end at 0.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
    {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
    }
}

// The two halves mirror each other around (0.5, 0.5): InOutQuad gives 0.125 at 0.25 and 0.875 at
// 0.75.
TEST(Easing, InOutCurvesPassThroughTheMiddle)
{
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic})
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

TEST(Easing, BackOvershootsAndElasticRings)
{
    // 2.70158 * 0.015625 - 1.70158 * 0.0625 is about -0.064. OutBack is the mirror image, so it
    // reaches about 1.064 at 0.75.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.25f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f), 1.0f);
    // Half amplitude times sin(30°) gives 1.25 here.
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    // A larger overshoot swings further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.75f));
}

TEST(Easing, TimeOutsideTheCurveIsClamped)
{
    // Unclamped, t * (2 - t) would give -3 at -1 and fall back to 0 at 2.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 2.0f), 1.0f);
}

TEST(Easing, FlashGoesBackAndForth)
{
    // Two flashes: up to 1 at the middle, back to 0 at the end.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-5f);
    // An odd count ends on the way up: 0 to 1, back to 0, then to 1 again, each in a third of the
    // time.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-5f);
}
