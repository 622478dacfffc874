/*
 * Evaluates curves at chosen times and compares the result with values worked out by hand. A curve
 * is built either from a whole list of keys or by AddKey, which keeps the keys in time order, and
 * Evaluate then interpolates between the two keys around the time. The cases also pin down the
 * values outside the keys and with no keys.
 */
#include "engine/anim/AnimationCurve.h"
#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::KeyInterpolation;

struct CurveCase
{
    KeyInterpolation mode;
    float time;
    float expected;
};

class CurveSampling : public ::testing::TestWithParam<CurveCase>
{
};

// Keys 0 → 0, 1 → 10, 2 → 4: before, on, between and after the keys.
TEST_P(CurveSampling, ValueAtTime)
{
    const auto& c = GetParam();
    // All three keys get the same mode, so a case does not depend on which key of a pair decides
    // the interpolation.
    AnimationCurve curve({{0, 0, c.mode}, {1, 10, c.mode}, {2, 4, c.mode}});
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f);
}

// Linear at 1.5 is halfway from 10 to 4, so 7; constant at 1.7 still holds the 10 of the key at 1.
// Before the first key and after the last, the nearest key's value is held.
INSTANTIATE_TEST_SUITE_P(Modes, CurveSampling,
                         ::testing::Values(CurveCase{KeyInterpolation::Linear, -1.0f, 0.0f},
                                           CurveCase{KeyInterpolation::Linear, 0.25f, 2.5f},
                                           CurveCase{KeyInterpolation::Linear, 1.0f, 10.0f},
                                           CurveCase{KeyInterpolation::Linear, 1.5f, 7.0f},
                                           CurveCase{KeyInterpolation::Linear, 3.0f, 4.0f},
                                           CurveCase{KeyInterpolation::Constant, 0.99f, 0.0f},
                                           CurveCase{KeyInterpolation::Constant, 1.0f, 10.0f},
                                           CurveCase{KeyInterpolation::Constant, 1.7f, 10.0f},
                                           CurveCase{KeyInterpolation::Smooth, 1.0f, 10.0f},
                                           CurveCase{KeyInterpolation::Smooth, 0.0f, 0.0f}));

TEST(AnimationCurve, KeysStayOrderedAndSameTimeReplaces)
{
    AnimationCurve curve;
    curve.AddKey(1, 5);
    curve.AddKey(0, 1);
    // This replaces the 5 at time 1. The midpoint between 1 and 7 is 4; with the old key it would
    // be 3.
    curve.AddKey(1, 7);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Duration(), 1.0f);
}

TEST(AnimationCurve, SmoothPassesBetweenNeighboursWithoutOvershootOnARamp)
{
    AnimationCurve curve({{0, 0, KeyInterpolation::Smooth},
                          {1, 1, KeyInterpolation::Smooth},
                          {2, 2, KeyInterpolation::Smooth}});
    // On a straight ramp the cubic is the ramp itself.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-4f);
}

TEST(AnimationCurve, EmptyReadsZero)
{
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
}
