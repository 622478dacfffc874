/*
 * Tests single tweens from creation to their end: start values, delays, easing, loops, killing,
 * pausing and the capacity of the store. A test creates a tween, steps a fixed clock with Frames
 * (1/60 s per frame unless a length is given) and compares the value with one worked out from the
 * elapsed time. The Tween returned is only a handle; TweenManager holds the running tweens, and
 * tests reach them there by target, by id or all together. That shared store is why counts and
 * capacities are checked on the manager.
 */
#include "engine/tween/Tween.h"
#include "TweenFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"

using namespace engine;

class TweenTest : public TweenFixture
{
};

TEST_F(TweenTest, MoveFollowsItsEaseOnAFixedClock)
{
    tr->SetPosition({0, 0, 0});
    Tween::Move(tr, {6, -3, 0}, 0.5f).SetEase(Ease::InQuad);
    for (int frame = 1; frame <= 30; ++frame)
    {
        Frames(1);
        // The curve comes from Easing itself, so only the tween's timing is tested here. At frame
        // 15, k is 0.25 and the position (1.5, -0.75, 0).
        const float k = Easing::Evaluate(Ease::InQuad, frame / 30.0f);
        ExpectVec(tr->position(), Vector3{6 * k, -3 * k, 0}, 1e-3f);
    }
    // Ends on frame 30 itself, without a spare frame.
    EXPECT_FALSE(TweenManager::IsTweening(tr));
    ExpectVec(tr->position(), {6, -3, 0});
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts)
{
    tr->SetLocalPosition({1, 0, 0});
    Tween::LocalMoveX(tr, 3, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    tr->SetLocalPosition({2, 0, 0}); // moved before the delay ran out
    Frames(30);
    EXPECT_NEAR(tr->localPosition().x, 2.0f, 1e-4f);
    Frames(30);
    // Half way from 2 to 3. Had the start been read at creation, as 1, this would be 2.
    EXPECT_NEAR(tr->localPosition().x, 2.5f, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheCallback)
{
    // Outside the tween's range, so any write during the delay would show.
    float value = -1;
    int started = 0;
    Tween::Float(0, 10, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnStart([&] { ++started; });
    Frames(14); // 0.2333 s
    EXPECT_EQ(started, 0);
    EXPECT_EQ(value, -1);
    Frames(1); // 0.25 s: the delay ends exactly, nothing left over
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    Frames(15);
    // 0.25 s after the delay is a quarter of the way; the delay itself does not count towards the
    // duration.
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, GenericTypesInterpolate)
{
    int i = 0;
    Color c = Color::Black();
    Vector2 v{0, 0};
    Tween::Int(0, 10, 1.0f, [&](int x) { i = x; }).SetEase(Ease::Linear);
    // To reads its start through the getter, while Value below is given both ends.
    Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Tween::Value<Vector2>({0, 0}, {4, 8}, 1.0f, [&](Vector2 x) { v = x; }).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(i, 3); // 2.5 rounds away from zero
    EXPECT_NEAR(c.r, 0.25f, 1e-3f);
    // Black and white are both opaque, so alpha must not dip on the way.
    EXPECT_NEAR(c.a, 1.0f, 1e-6f);
    EXPECT_NEAR(v.y, 2.0f, 1e-3f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    float value = 0;
    Tween::Float(0, 1, 1.0f, [&](float v) { value = v; });
    Frames(30);
    // OutQuad is at 0.75 half way through, where a linear tween would be at 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, RelativeAndFrom)
{
    tr->SetLocalPosition({1, 1, 0});
    // Relative makes the target an offset: (1, 1, 0) + (2, 0, 0).
    Tween::LocalMove(tr, {2, 0, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Frames(60);
    ExpectVec(tr->localPosition(), {3, 1, 0});

    tr->SetLocalScale({1, 1, 1});
    // From turns the tween round: it starts at the given 0 and runs to the scale the object had,
    // 1.
    Tween::Scale(tr, 0.0f, 1.0f).SetEase(Ease::Linear).From();
    ExpectVec(tr->localScale(), {0, 0, 0}); // jumps to the given value at once
    Frames(30);
    ExpectVec(tr->localScale(), {0.5f, 0.5f, 0.5f}, 1e-3f);
}

TEST_F(TweenTest, RotateTakesTheShortestWayByDefault)
{
    tr->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 is 20 degrees through 360, so half way is 0. The long way round would pass
    // 180.
    Tween::LocalRotate(tr, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tr->localEulerAngles().z, 0.0f, 1e-2f);

    // The first rotation is only half done and would go on writing the same angles.
    TweenManager::Kill(tr);
    tr->SetLocalEulerAngles({0, 0, 0});
    // As orientations 0 and 360 are equal and nothing would turn; Euler mode interpolates the
    // angles, so this is a full turn.
    Tween::LocalRotate(tr, {0, 0, 360}, 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tr->localEulerAngles().z, 180.0f, 1e-2f);
}

TEST_F(TweenTest, UnscaledTimeIgnoresTheTimeScale)
{
    float scaled = 0, unscaled = 0;
    Tween::Float(0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Float(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

// --- Loops ---------------------------------------------------------------------------------------------

struct LoopCase
{
    LoopType type;
    int frames;
    float expected;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(TweenLoops, ValueAfterFrames)
{
    const LoopCase c = GetParam();
    float value = 0;
    int steps = 0;
    Tween::Float(0, 1, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; });
    Frames(c.frames);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    // One run is 30 frames, so the integer division counts the finished runs: 45 frames give 1, 90
    // give 3.
    EXPECT_EQ(steps, c.frames / 30);
}

// Yoyo at 54 is 24 frames into the second run, so 1 - 24 / 30 = 0.2. Incremental starts each run
// where the last one ended: 45 frames give 1 + 0.5.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 45, 0.5f}, // second run, half way
                                           LoopCase{LoopType::Restart, 90, 1.0f}, // ends on the end value
                                           LoopCase{LoopType::Yoyo, 45, 0.5f},    // back half way
                                           LoopCase{LoopType::Yoyo, 54, 0.2f},    // going back
                                           LoopCase{LoopType::Yoyo, 60, 0.0f},    // back at the start
                                           LoopCase{LoopType::Yoyo, 90, 1.0f},    // odd count ends at the end
                                           LoopCase{LoopType::Incremental, 45, 1.5f},
                                           LoopCase{LoopType::Incremental, 90, 3.0f}));

TEST_F(TweenTest, EndlessLoopsKeepRunning)
{
    int steps = 0;
    bool completed = false;
    Tween t = Tween::Scale(tr, 2.0f, 0.1f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { completed = true; });
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(TweenManager::IsTweening(tr));
    // 10 s of runs lasting 0.1 s each.
    EXPECT_EQ(steps, 100);
    EXPECT_FALSE(completed);
    ExpectVec(tr->localScale(), {1, 1, 1}, 1e-3f); // an even number of runs: back at the start
}

TEST_F(TweenTest, LongFramesCrossSeveralLoopsAtOnce)
{
    int steps = 0;
    float value = 0;
    Tween::Float(0, 1, 0.01f, [&](float v) { value = v; }).SetLoops(10).OnStepComplete([&] { ++steps; });
    Frames(1, 1.0f / 30.0f); // 3.33 loops
    EXPECT_EQ(steps, 3);
    Frames(3, 1.0f / 30.0f);
    // Four long frames cover 0.133 s, enough for 13 runs, but the count stops at the 10 that were
    // set.
    EXPECT_EQ(steps, 10);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// --- Kill, complete, targets --------------------------------------------------------------------------

TEST_F(TweenTest, KillByTargetWithoutCompleting)
{
    auto* other = GameObject::Create("Other")->transform();
    int completed = 0, killed = 0;
    Tween::LocalMoveX(tr, 10, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completed; })
        .OnKill([&] { ++killed; });
    Tween::Scale(tr, 3.0f, 1.0f).OnKill([&] { ++killed; });
    Tween::LocalMoveX(other, 10, 1.0f);
    Frames(30);
    // Counts the two tweens on `tr`; the one on `other` must be left alone.
    EXPECT_EQ(TweenManager::Kill(tr), 2);
    EXPECT_FALSE(TweenManager::IsTweening(tr));
    EXPECT_TRUE(TweenManager::IsTweening(other));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 2);
    const float x = tr->localPosition().x;
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(tr->localPosition().x, x); // stays where it was stopped
}

TEST_F(TweenTest, KillByTargetWithCompletionJumpsToTheEnd)
{
    std::vector<std::string> calls;
    Tween::LocalMoveX(tr, 10, 1.0f)
        .SetDelay(0.5f)
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // An endless tween has no last loop, so completing it takes the end value of a run, 3.
    Tween::Scale(tr, 3.0f, 1.0f).SetLoops(-1, LoopType::Restart);
    Frames(5); // the move is still in its delay
    EXPECT_EQ(TweenManager::Kill(tr, true), 2);
    // The move reaches its end value although its delay never ran out.
    EXPECT_FLOAT_EQ(tr->localPosition().x, 10.0f);
    ExpectVec(tr->localScale(), {3, 3, 3});
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(TweenManager::Complete(tr), 0);
}

TEST_F(TweenTest, KillAllWithAndWithoutCompletion)
{
    float a = 0, b = 0;
    Tween::Float(0, 1, 1.0f, [&](float v) { a = v; });
    Tween::Float(0, 1, 1.0f, [&](float v) { b = v; });
    Frames(1);
    EXPECT_EQ(TweenManager::KillAll(), 2);
    EXPECT_LT(a, 1.0f);
    Tween::Float(0, 1, 1.0f, [&](float v) { b = v; });
    EXPECT_EQ(TweenManager::KillAll(true), 1);
    // Completion writes the end value inside KillAll; no frame runs in between.
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(TweenManager::TweenCount(), 0);
}

TEST_F(TweenTest, HandleIsSafeAfterTheTweenEnded)
{
    int completed = 0;
    Tween t = Tween::Scale(tr, 2.0f, 0.1f).OnComplete([&] { ++completed; });
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Every call on an ended tween does nothing.
    t.SetEase(Ease::InBack).SetLoops(3).OnComplete([&] { completed += 10; }).SetDelay(1);
    t.Kill(true);
    t.Play();
    Frames(10);
    EXPECT_EQ(completed, 1);
    // A default handle refers to no tween: calls on it do nothing and it converts to false.
    Tween none;
    none.SetEase(Ease::Linear).Kill();
    EXPECT_FALSE(none);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently)
{
    // One number tells the callbacks apart: an update adds 1, completion 100 and a kill 1000.
    int calls = 0;
    float lastSeen = 0;
    auto* doomed = GameObject::Create("Doomed");
    Transform* t = doomed->transform();
    Tween tween = Tween::To<float>([t] { return t->localPosition().x; },
                                   [t, &lastSeen](float x)
                                   {
                                       lastSeen = x;
                                       t->SetLocalPosition({x, 0, 0});
                                   },
                                   10.0f, 1.0f, doomed)
                      .OnUpdate([&] { ++calls; })
                      .OnComplete([&] { calls += 100; })
                      .OnKill([&] { calls += 1000; });
    Tween::Scale(t, 2.0f, 1.0f).OnKill([&] { calls += 1000; });
    Frames(10);
    const int before = calls;
    Object::Destroy(doomed);
    Frames(1); // destroyed at the end of this frame
    const float seen = lastSeen;
    Frames(60);
    // Destroy takes effect at the end of the frame, so there is one more update, and neither
    // OnComplete nor OnKill follows.
    EXPECT_EQ(calls, before + 1);
    EXPECT_EQ(lastSeen, seen);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::TweenCount(), 0);
    EXPECT_EQ(TweenManager::Kill(t), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens)
{
    int second = 0;
    Tween a = Tween::Scale(tr, 2.0f, 0.1f);
    a.OnUpdate(
        [&]
        {
            // Kills the tween whose callback is running, so the manager must cope with its store
            // changing in the middle of a pass.
            TweenManager::KillAll();
            Tween::Float(0, 1, 0.1f, [&](float) { ++second; });
        });
    Frames(1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(second, 0); // created during the pass: starts next frame
    Frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, KillByIdAndPause)
{
    float v = 0;
    Tween t = Tween::Float(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetId(7);
    Frames(6);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float paused = v;
    Frames(6);
    EXPECT_EQ(v, paused);
    t.Play();
    Frames(6);
    // 6 frames before the pause and 6 after it make 0.2 s; the paused frames do not count.
    EXPECT_NEAR(v, 0.2f, 1e-3f);
    EXPECT_EQ(TweenManager::KillById(8), 0);
    EXPECT_EQ(TweenManager::KillById(7), 1);
}

TEST_F(TweenTest, CapacityGrowsWithAWarning)
{
    // Capacity is shared by all tests, so the old sizes are kept and put back at the end.
    const int tweens = TweenManager::tweenCapacity();
    const int sequences = TweenManager::sequenceCapacity();
    TweenManager::SetCapacity(2, 1);
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        Tween::Scale(tr, 2.0f, 1.0f);
    // The third tween does not fit in 2, and the store doubles.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween capacity exceeded: growing to 4"));
    Tween::Scale(tr, 2.0f, 1.0f); // fits the grown store: no new line
    EXPECT_EQ(log.Count("Tween capacity exceeded: growing to 4"), 1);
    Sequence::Create();
    Sequence::Create();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence capacity exceeded: growing to 2"));
    EXPECT_EQ(TweenManager::tweenCapacity(), 4);
    // Sequences are counted apart and do not add to this number.
    EXPECT_EQ(TweenManager::TweenCount(), 4);
    // Empties the store before its size is changed back.
    TweenManager::Clear();
    TweenManager::SetCapacity(tweens, sequences);
}

TEST_F(TweenTest, FrameLoopResetDropsOldTweens)
{
    float v = 0;
    Tween old = Tween::Float(0, 1, 1.0f, [&](float x) { v = x; });
    // The reset removes the manager's update from the frame loop; creating the next tween has to
    // put it back, or nothing would move.
    FrameLoop::Instance().Reset();
    Tween fresh = Tween::Scale(tr, 2.0f, 1.0f); // installs the update again
    EXPECT_FALSE(old.IsActive());
    Frames(5);
    // The old tween is dropped for good: the update installed again must not revive it.
    EXPECT_EQ(v, 0);
    EXPECT_GT(tr->localScale().x, 1.0f);
}
