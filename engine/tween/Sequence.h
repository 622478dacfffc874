#pragma once
#include "engine/tween/Tween.h"

namespace engine
{
class SequenceCore;

// A timeline of tweens, intervals and callbacks, played as one tween. Its tweens are owned and driven by it:
// they no longer run on their own, and their own delays count inside the sequence.
//   auto seq = Sequence::Create();
//   seq.Append(a).Join(b).AppendInterval(0.1f).AppendCallback([] { ... }).Insert(0.5f, c);
// Build it before it starts (in the same frame); later additions are refused with a warning.
class Sequence : public Tween
{
public:
    Sequence() = default;
    static Sequence Create();

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last tween added.
    Sequence& Join(const Tween& tween);
    // At `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atTime, Callback callback);

    // The options, returning the sequence for chaining.
    Sequence& SetEase(Ease ease)
    {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUnscaledTime(bool unscaled = true)
    {
        Tween::SetUnscaledTime(unscaled);
        return *this;
    }
    Sequence& SetTarget(Object* target)
    {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetId(int id)
    {
        Tween::SetId(id);
        return *this;
    }
    Sequence& OnStart(Callback c)
    {
        Tween::OnStart(std::move(c));
        return *this;
    }
    Sequence& OnUpdate(Callback c)
    {
        Tween::OnUpdate(std::move(c));
        return *this;
    }
    Sequence& OnStepComplete(Callback c)
    {
        Tween::OnStepComplete(std::move(c));
        return *this;
    }
    Sequence& OnComplete(Callback c)
    {
        Tween::OnComplete(std::move(c));
        return *this;
    }
    Sequence& OnKill(Callback c)
    {
        Tween::OnKill(std::move(c));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    SequenceCore* Building() const;
};
} // namespace engine
