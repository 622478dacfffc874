/*
 * Turns elapsed time into loop positions and callbacks. Step drives a root tween: it waits out the
 * delay, starts the tween once, then calls GoTo, which splits the move at loop boundaries and
 * shows each piece through RenderLoop and the virtual Render. A callback may kill the tween, so
 * the killed flag is tested again wherever more work follows one.
 */
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <cmath>
#include <limits>

namespace engine
{
void TweenCore::SetTarget(Object* target)
{
    _target = target;
    _life = target ? target->lifeline() : nullptr;
}

double TweenCore::FullDuration() const
{
    // Tested first, so an endless tween of zero length is finite and completes at once.
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

Ease TweenCore::DefaultEase() const
{
    return Tween::DefaultEase();
}

float TweenCore::Eased(float t) const
{
    return Easing::Evaluate(ease == Ease::Unset ? DefaultEase() : ease, t, overshoot, period);
}

int TweenCore::LoopAt(double t) const
{
    if (duration <= 0) return 0;
    int index = static_cast<int>(std::floor(t / duration));
    // With 3 loops of 0.5 s, t = 1.5 gives index 3, which is held at 2: the end of the last loop.
    if (loops >= 0 && index >= loops) index = loops - 1;
    return index < 0 ? 0 : index;
}

void TweenCore::RenderLoop(double fromT, double toT, int loop, bool fire)
{
    const double base = static_cast<double>(duration) * loop;
    auto pos = [&](double t)
    {
        double p = t - base;
        p = p < 0 ? 0 : (p > duration ? duration : p);
        return static_cast<float>(p);
    };
    float a = pos(fromT);
    float b = pos(toT);
    if (duration <= 0) a = b = 0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
    {
        // With duration 2, loop 1 and times 2.5 to 3, positions 0.5 to 1 are mirrored to 1.5 to 1.
        a = duration - a;
        b = duration - b;
    }
    Render(a, b, loop, fire);
}

void TweenCore::Startup()
{
    if (started) return;
    started = true;
    ReadStart();
}

void TweenCore::FireStart()
{
    if (startFired) return;
    startFired = true;
    if (onStart) onStart();
}

void TweenCore::GoTo(double to, bool fire)
{
    if (killed) return;
    const double full = FullDuration();
    if (to > full) to = full;
    if (to < 0) to = 0;
    if (to >= elapsed)
    {
        int loop = LoopAt(elapsed);
        const int last = LoopAt(to);
        while (loop < last)
        {
            // With 0.5 s loops, going from 0.4 to 1.2 renders 0.4 to 0.5, 0.5 to 1.0 and, after
            // the while, 1.0 to 1.2, so a long frame still shows each loop's end.
            RenderLoop(elapsed, static_cast<double>(duration) * (loop + 1), loop, fire);
            ++loop;
            completedLoops = loop;
            elapsed = static_cast<double>(duration) * loop;
            if (fire && onStepComplete)
            {
                onStepComplete();
                if (killed) return;
            }
            if (loopType != LoopType::Yoyo) Rewind();
        }
        RenderLoop(elapsed, to, loop, fire);
    }
    else
    {
        const int loop = LoopAt(to);
        // Going back shows only the loop landed in; those between are passed without
        // OnStepComplete.
        RenderLoop(std::max(elapsed, static_cast<double>(duration) * loop), to, loop, fire);
        completedLoops = loop;
        completed = false;
    }
    elapsed = to;
    if (fire && onUpdate)
    {
        onUpdate();
        if (killed) return;
    }
    if (to >= full && !completed)
    {
        completed = true;
        completedLoops = loops < 0 ? completedLoops + 1 : loops;
        if (fire && onStepComplete)
        {
            onStepComplete();
            if (killed) return;
        }
        if (fire && onComplete) onComplete();
    }
}

void TweenCore::Step(double dt)
{
    if (killed) return;
    if (TargetDead())
    {
        // Comes before the pause test, so a paused tween also ends with its target.
        Retire(true);
        return;
    }
    if (paused) return;
    if (delayElapsed < delay)
    {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // A delay of 0.5 passed at 0.55 carries 0.05 into the tween, so no time is lost.
        dt = delayElapsed - delay;
    }
    Startup();
    if (!startFired)
    {
        FireStart();
        if (killed || TargetDead()) return;
    }
    GoTo(elapsed + dt, true);
    if (!killed && completed) Retire(false);
}

void TweenCore::CompleteNow()
{
    if (killed || TargetDead()) return;
    Startup();
    FireStart();
    if (killed) return;
    // At 2.3 s into 1 s loops this sets 3 loops, which makes the full duration finite.
    if (loops < 0) loops = LoopAt(elapsed) + 1;
    GoTo(FullDuration(), true);
}

void TweenCore::Retire(bool silent)
{
    if (killed) return;
    // Set before the callback, so a Kill from inside OnKill returns at once instead of recursing.
    killed = true;
    TweenManager::Retired(*this);
    if (!silent && onKill) onKill();
}

void TweenCore::Release()
{
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}
} // namespace engine
