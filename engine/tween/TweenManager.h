#pragma once
#include <memory>

namespace engine
{
class Object;
class TweenCore;

// Runs every tween once per frame, in the frame loop's Tweens phase (installed on the first tween, and again
// after FrameLoop::Reset; a reset also drops every tween left from before, silently).
class TweenManager
{
public:
    // Adds the update to the frame loop if it is not there (done by every tween creation).
    static void Install();
    // Room reserved for live tweens and sequences; beyond it the store grows and logs a warning.
    static void SetCapacity(int tweens, int sequences);
    static int tweenCapacity();
    static int sequenceCapacity();

    // Ends every tween of `target` (also those inside sequences); `complete` jumps them to their end first.
    // Returns how many ended.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static bool IsTweening(const Object* target);

    // Live tweens and sequences (nested ones included), and the root ones the manager drives.
    static int TweenCount();
    static int SequenceCount();
    static int PlayingCount();

    // One step of every root tween; the frame loop calls it with this frame's times.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks (teardown).
    static void Clear();

    // Bookkeeping used by the tweens themselves.
    static void Register(const std::shared_ptr<TweenCore>& core);
    static void Retired(const TweenCore& core);
    static void KillTween(TweenCore& core, bool complete);
    // A tween moved into a sequence: the sequence drives it from now on.
    static void Adopted();
};
} // namespace engine
