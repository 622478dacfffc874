/*
 * Tests how a Sequence places tweens, callbacks and gaps on one timeline and plays them as a unit.
 * Most tests build a sequence from Ramp tweens, whose variables show which part has run, then step
 * the clock to chosen moments and compare. The later ones cover what happens to the parts when the
 * sequence loops, nests, is completed or loses a target. Everything must be added before the first
 * frame runs, because a started sequence takes no more parts.
 */
#include "engine/tween/Sequence.h"
#include "TweenFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/Tween.h"
#include <string>
#include <vector>

using namespace engine;

class SequenceTest : public TweenFixture
{
protected:
    // A linear value tween from 0 to 1 that writes into `v`.
    Tween Ramp(float& v, float duration)
    {
        // `v` is captured by reference, so it must outlive the tween.
        return Tween::Float(0, 1, duration, [&v](float x) { v = x; }).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervals)
{
    // -1 lies outside the ramps' 0 to 1, so a part that never wrote can be told from one that
    // wrote its start value.
    float a = -1, b = -1, c = -1, d = -1;
    auto seq = Sequence::Create();
    seq.Append(Ramp(a, 0.5f))         // 0.0 - 0.5
        .Join(Ramp(b, 0.25f))         // 0.0 - 0.25
        .AppendInterval(0.25f)        // to 0.75
        .Append(Ramp(c, 0.5f))        // 0.75 - 1.25
        .Insert(0.25f, Ramp(d, 0.5f)) // 0.25 - 0.75
        .PrependInterval(0.5f);       // everything 0.5 s later
    // 0.5 + 0.25 + 0.5 from the appended parts, plus the 0.5 put in front. The joined and inserted
    // ramps end earlier and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);

    Frames(30); // 0.5
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_EQ(c, -1); // not reached: untouched
    Frames(15);       // 0.75
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    EXPECT_NEAR(d, 0.0f, 1e-3f);
    Frames(30); // 1.25
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_NEAR(d, 1.0f, 1e-4f);
    EXPECT_NEAR(c, 0.0f, 1e-4f);
    Frames(30); // 1.75
    EXPECT_NEAR(c, 1.0f, 1e-4f);
    // 105 frames are 1.75 s, so the sequence ends exactly here.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CallbacksFireInTimeOrder)
{
    std::vector<std::string> order;
    float v = 0;
    auto seq = Sequence::Create();
    seq.AppendCallback([&] { order.push_back("begin"); })
        .Append(Ramp(v, 0.5f).OnComplete([&] { order.push_back("ramp"); }))
        .AppendCallback([&] { order.push_back("after ramp"); })
        .InsertCallback(0.25f, [&] { order.push_back("quarter"); })
        .AppendInterval(0.5f)
        .OnComplete([&] { order.push_back("done"); });
    // A callback at time 0 waits for the first frame; it does not fire while the sequence is being
    // built.
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"begin"}));
    Frames(14); // 0.25
    EXPECT_EQ(order.back(), "quarter");
    Frames(15); // 0.5
    // Both fall on 0.5 s: the ramp completes before the callback appended after it.
    EXPECT_EQ(order, (std::vector<std::string>{"begin", "quarter", "ramp", "after ramp"}));
    Frames(30);
    // The closing interval counts as playing time, so this comes at 1.0 s and not right after the
    // last callback.
    EXPECT_EQ(order.back(), "done");
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenReached)
{
    tr->SetLocalPosition({0, 0, 0});
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(tr, 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(tr, 4, 0.5f).SetEase(Ease::Linear));
    Frames(45);
    // At 0.75 s the second move is half way. x keeps the 2 left by the first move, so the second
    // did not bring back an older x.
    ExpectVec(tr->localPosition(), {2, 2, 0}, 1e-3f);
    Frames(15);
    ExpectVec(tr->localPosition(), {2, 4, 0}, 1e-3f);
}

TEST_F(SequenceTest, EndlessRestartPulseRunsFromTheBeginningEachTime)
{
    tr->SetLocalScale({1, 1, 1});
    int runs = 0;
    auto seq = Sequence::Create();
    seq.Append(Tween::Scale(tr, 1.2f, 0.3f).SetEase(Ease::Linear))
        .Append(Tween::Scale(tr, 1.0f, 0.3f).SetEase(Ease::Linear))
        .SetLoops(-1)
        .OnStepComplete([&] { ++runs; });
    Frames(9); // 0.15 s into the first run
    EXPECT_NEAR(tr->localScale().x, 1.1f, 1e-3f);
    // 6.45 s less ten runs of 0.6 s leaves 0.45 s: 0.3 s of growth and 0.15 s of shrinking.
    Frames(387 - 9); // 6.45 s: ten runs done, half way through the shrink of the eleventh
    EXPECT_NEAR(tr->localScale().x, 1.1f, 1e-3f);
    EXPECT_EQ(runs, 10);
    EXPECT_TRUE(seq.IsPlaying());
    seq.Kill();
    // Killing the sequence also removes its scale tweens, so the target is free again.
    EXPECT_FALSE(TweenManager::IsTweening(tr));
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards)
{
    float a = 0, b = 0;
    auto seq = Sequence::Create();
    // Each direction counts as one loop, so two loops are 1 s forwards and 1 s back.
    seq.Append(Ramp(a, 0.5f)).Append(Ramp(b, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    Frames(15); // backwards through b
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    Frames(45);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelays)
{
    float a = 0, b = 0;
    auto inner = Sequence::Create();
    inner.Append(Ramp(a, 0.5f));
    auto outer = Sequence::Create();
    outer.Append(inner).Append(Ramp(b, 0.5f).SetDelay(0.25f));
    // The delay is part of the tween's length here: 0.5 + 0.25 + 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
    Frames(30);
    EXPECT_NEAR(a, 1.0f, 1e-4f);
    Frames(14);
    EXPECT_EQ(b, 0); // still in its delay
    Frames(31);
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    // The inner sequence has no life of its own and is released with the outer one.
    EXPECT_EQ(TweenManager::SequenceCount(), 0);
}

TEST_F(SequenceTest, KillingATargetStopsItInsideASequence)
{
    auto* other = GameObject::Create("Other")->transform();
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(tr, 1, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::LocalMoveX(other, 1, 1.0f).SetEase(Ease::Linear));
    Frames(30);
    EXPECT_TRUE(TweenManager::IsTweening(tr));
    // Only the part that targets `tr` counts, and completing it jumps x from 0.5 to 1.
    EXPECT_EQ(TweenManager::Kill(tr, true), 1);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(tr->localPosition().x, 1.0f);        // no longer driven
    EXPECT_NEAR(other->localPosition().x, 0.75f, 1e-3f); // the rest of the sequence plays on
}

TEST_F(SequenceTest, CompleteJumpsEveryPartToItsEnd)
{
    float a = 0, b = 0;
    int callbacks = 0;
    auto seq = Sequence::Create();
    // The ramps have no target object, so the sequence itself gets one for Complete to find. It
    // counts as one, whatever it holds.
    seq.Append(Ramp(a, 0.5f)).AppendCallback([&] { ++callbacks; }).Append(Ramp(b, 0.5f)).SetTarget(tr);
    Frames(3);
    EXPECT_EQ(TweenManager::Complete(tr), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin)
{
    LogCapture log;
    float v = 0;
    Tween running = Ramp(v, 1.0f);
    // One frame is enough for the tween to have started, which bars it from a sequence.
    Frames(1);
    auto seq = Sequence::Create();
    seq.Append(running); // already playing on its own
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Sequence: a tween that ended, started or already sits in a sequence cannot be added"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    float w = 0;
    seq.Append(Ramp(w, 1.0f));
    Frames(1);
    seq.Append(Ramp(w, 1.0f)); // the sequence has started
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: cannot add to a sequence that has started"));
    EXPECT_TRUE(running.IsPlaying());
    // Only the first ramp was accepted; with the refused one it would be 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceIsSkipped)
{
    auto* doomed = GameObject::Create("Doomed");
    float v = 0;
    int done = 0;
    auto seq = Sequence::Create();
    seq.Append(Tween::LocalMoveX(doomed->transform(), 5, 0.5f))
        .Join(Ramp(v, 0.5f))
        .OnComplete([&] { ++done; });
    Frames(5);
    Object::Destroy(doomed);
    Frames(40);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
    // Losing one part does not stop the sequence from completing, and it does so once.
    EXPECT_EQ(done, 1);
}
