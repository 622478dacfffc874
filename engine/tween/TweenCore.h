#pragma once
// The engine side of a tween: its timing, loops and callbacks. Tween handles share it; the manager (or the
// sequence it sits in) drives it. Not included by the game.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include <functional>
#include <memory>

namespace engine
{
class SequenceCore;

class TweenCore
{
public:
    using Callback = std::function<void()>;
    virtual ~TweenCore() = default;

    virtual bool IsSequence() const { return false; }

    // Settings.
    Ease ease = Ease::Unset;
    float overshoot = -1; // each curve's default
    float period = 0;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool from = false;
    bool unscaled = false;
    bool paused = false;
    int id = 0;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool started = false; // start values read
    bool startFired = false;
    bool completed = false;
    bool killed = false;
    bool nested = false; // owned by a sequence
    double delayElapsed = 0;
    double elapsed = 0; // since the delay ended
    int completedLoops = 0;

    void SetTarget(Object* target);
    Object* target() const { return TargetAlive() ? _target : nullptr; }
    bool HasTarget(const Object* o) const { return _target == o && TargetAlive(); }
    bool TargetDead() const { return _target && !TargetAlive(); }

    // All loops; infinite for endless loops. Zero-length tweens have one instant loop.
    double FullDuration() const;
    float Eased(float t) const;

    // One frame of a root tween: delay, start, advance, completion, retirement.
    void Step(double dt);
    // Reads the start values once.
    void Startup();
    void FireStart();
    // Moves to `to` seconds after the delay, firing callbacks when `fire`.
    void GoTo(double to, bool fire);
    // Jumps to the end and fires OnComplete (endless loops end with the current loop).
    void CompleteNow();
    // Ends it: OnKill unless `silent`. Idempotent.
    virtual void Retire(bool silent);
    // Drops callbacks and captured values (breaks cycles through handles held in callbacks).
    virtual void Release();

    // Kills the tweens of `target` nested here; returns how many.
    virtual int KillNested(const Object* target, int id, bool complete) { return 0; }
    virtual bool HasNested(const Object* target) const { return false; }

protected:
    virtual Ease DefaultEase() const;
    virtual void ReadStart() = 0;
    // Shows one loop between two positions (seconds in [0, duration], already mirrored for yoyo runs).
    virtual void Render(float fromPos, float toPos, int loopIndex, bool fire) = 0;
    // Back to the start between two restart loops.
    virtual void Rewind() {}

private:
    bool TargetAlive() const { return _life && _life->alive; }
    int LoopAt(double t) const;
    void RenderLoop(double fromT, double toT, int loop, bool fire);

    Object* _target = nullptr;
    std::shared_ptr<Lifeline> _life;
};
} // namespace engine
