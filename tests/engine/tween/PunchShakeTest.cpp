/*
 * Runs punch and shake tweens frame by frame and watch them through OnUpdate, because their
 * interesting values lie between two equal ends. Each test records extremes or checks every step
 * while the frames run, then looks at where the value came to rest. Shakes draw random directions,
 * so most of these tests seed Random before they create the tween.
 */
#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include <algorithm>
#include <cmath>

using namespace engine;

class PunchShakeTest : public TweenFixture
{
};

TEST_F(PunchShakeTest, PunchScaleSwingsAndReturnsToTheStart)
{
    tr->SetLocalScale({1, 1, 1});
    float maxScale = 1, minScale = 1;
    bool completed = false;
    Tween::PunchScale(tr, {0.2f, 0.2f, 0.2f}, 0.5f, 5, 1.0f)
        .OnUpdate(
            [&]
            {
                maxScale = std::max(maxScale, tr->localScale().x);
                minScale = std::min(minScale, tr->localScale().x);
            })
        .OnComplete([&] { completed = true; });
    // 0.5 s is 30 frames of 1/60 s; the extra one keeps rounding in the summed time from leaving
    // the tween unfinished.
    Frames(31);
    EXPECT_TRUE(completed);
    ExpectVec(tr->localScale(), {1, 1, 1}, 1e-6f);
    EXPECT_GT(maxScale, 1.1f);
    EXPECT_LT(minScale, 0.95f); // elasticity 1 swings back past the start
}

TEST_F(PunchShakeTest, PunchWithoutElasticityNeverGoesBehindTheStart)
{
    tr->SetLocalPosition({0, 0, 0});
    float minY = 0;
    Tween::PunchPosition(tr, {0, 1, 0}, 0.5f, 4, 0.0f)
        .OnUpdate([&] { minY = std::min(minY, tr->localPosition().y); });
    Frames(31);
    // With elasticity 0 the swing may come back to the start but not cross it, so the lowest y
    // seen stays 0.
    EXPECT_GE(minY, 0.0f);
    EXPECT_EQ(tr->localPosition().y, 0.0f);
}

struct ShakeCase
{
    Vector3 strength;
    ShakeRandomness mode;
    bool snapping;
    bool fadeOut;
};

class ShakeEndsAtStart : public TweenFixture, public ::testing::WithParamInterface<ShakeCase>
{
};

TEST_P(ShakeEndsAtStart, AndStaysWithinItsStrength)
{
    const ShakeCase c = GetParam();
    Random::InitState(42);
    // Fractional on purpose: a shake that left the position rounded to whole units would miss this
    // start.
    const Vector3 start{3.25f, -1.5f, 0.5f};
    tr->SetLocalPosition(start);
    Vector3 maxOffset{0};
    bool moved = false;
    Tween::ShakePosition(tr, 0.5f, c.strength, 20, 90, c.snapping, c.fadeOut, c.mode)
        .OnUpdate(
            [&]
            {
                const Vector3 o = glm::abs(tr->localPosition() - start);
                // Keeps the largest offset per axis, so each axis is held to its own strength.
                maxOffset = glm::max(maxOffset, o);
                moved = moved || glm::length(o) > 1e-3f;
            });
    Frames(31);
    ExpectVec(tr->localPosition(), start, 1e-6f);
    // Without this a shake that did nothing would pass all the limits below.
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOffset.x, c.strength.x + 0.51f); // snapping may round up by half a unit
    EXPECT_LE(maxOffset.y, c.strength.y + 0.51f);
    EXPECT_LE(maxOffset.z, c.strength.z + 1e-4f);
    if (c.strength.x == 0)
    {
        // Compared exactly: an axis without strength may not move at all, not even by rounding.
        EXPECT_EQ(maxOffset.x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShakeEndsAtStart,
                         ::testing::Values(ShakeCase{{35, 35, 0}, ShakeRandomness::Full, false, true},
                                           ShakeCase{{35, 35, 0}, ShakeRandomness::Harmonic, false, false},
                                           ShakeCase{{0, 1, 0}, ShakeRandomness::Full, false, true},
                                           ShakeCase{{10, 10, 0}, ShakeRandomness::Full, true, true}));

TEST_F(PunchShakeTest, VerticalShakeUsesItsFullStrength)
{
    // A direction picked near the x axis must still move the one axis that shakes.
    Random::InitState(1);
    tr->SetLocalPosition({0, 0, 0});
    float maxY = 0;
    // Randomness 0 and no fade-out keep the swing at full strength, so the peak must come close to
    // 1.
    Tween::ShakePosition(tr, 1.0f, Vector3{0, 1, 0}, 10, 0, false, false)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { maxY = std::max(maxY, std::abs(tr->localPosition().y)); });
    Frames(61);
    EXPECT_GT(maxY, 0.9f);
}

TEST_F(PunchShakeTest, SnappedShakeMovesByWholeUnits)
{
    Random::InitState(7);
    // Starting at a half shows that the offset is snapped and not the position: 0.5 + 3 is 3.5.
    tr->SetLocalPosition({0.5f, 0.5f, 0});
    Tween::ShakePosition(tr, 0.5f, 10.0f, 20, 90, true)
        .OnUpdate(
            [&]
            {
                const Vector3 o = tr->localPosition() - Vector3{0.5f, 0.5f, 0};
                EXPECT_FLOAT_EQ(o.x, std::round(o.x));
                EXPECT_FLOAT_EQ(o.y, std::round(o.y));
            });
    Frames(31);
}

TEST_F(PunchShakeTest, ShakeRotationAndGenericShakeEndAtStart)
{
    tr->SetLocalEulerAngles({0, 0, 30});
    Tween::ShakeRotation(tr, 0.3f, 15.0f, 20);
    Vector2 anchored{100, 200};
    Tween::Shake([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 0.3f, Vector2{0, 5}, 3, 0, false,
                 true, ShakeRandomness::Full, object);
    // Still inside the 0.3 s, which is 18 frames, so y is displaced while x, with strength 0,
    // keeps its exact value.
    Frames(10);
    EXPECT_NE(anchored.y, 200.0f);
    EXPECT_EQ(anchored.x, 100.0f);
    Frames(10);
    EXPECT_NEAR(tr->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(anchored, (Vector2{100, 200}));
}
