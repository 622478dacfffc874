/*
 * Holds a timeline of tweens and callbacks and plays it by local time. Adding items stretches the
 * end, ReadStart sorts them by start time, and Render turns eased progress into a local time that
 * Visit applies to each item. _rendered remembers the last time shown, which gives the direction
 * of travel and which callbacks were crossed; it is negative after a rewind. Killing and releasing
 * pass on to the tweens inside.
 */
#include "engine/tween/SequenceCore.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>

namespace engine
{
void SequenceCore::SetEnd(double end)
{
    // The end only grows here, so a short tween inserted early does not cut the timeline.
    _end = std::max(_end, end);
    duration = static_cast<float>(_end);
}

bool SequenceCore::Add(double atTime, const std::shared_ptr<TweenCore>& tween)
{
    // A tween has one driver, so one that already sits in a sequence is refused, as is the
    // sequence itself.
    if (!tween || tween->killed || tween->nested || tween->startFired || tween.get() == this)
    {
        Log::Warning("Sequence: a tween that ended, started or already sits in a sequence cannot be added");
        return false;
    }
    tween->nested = true;
    TweenManager::Adopted();
    // Endless loops have no end inside a timeline.
    if (tween->loops < 0) tween->loops = 1;
    atTime = std::max(0.0, atTime);
    _items.push_back({atTime, tween, nullptr});
    _lastStart = atTime;
    // The loop count must be settled before this measures the tween. One added at 1 with delay 0.5
    // and full length 2 moves the end to 3.5, while _lastStart stays at 1, before the delay.
    SetEnd(atTime + tween->delay + tween->FullDuration());
    return true;
}

void SequenceCore::AddCallback(double atTime, Callback callback)
{
    atTime = std::max(0.0, atTime);
    _items.push_back({atTime, nullptr, std::move(callback)});
    SetEnd(atTime);
}

void SequenceCore::Prepend(double seconds)
{
    if (seconds <= 0) return;
    for (auto& item : _items)
        item.start += seconds;
    // Moved along with the items, so a later Join still lines up with the last tween.
    _lastStart += seconds;
    _end += seconds;
    duration = static_cast<float>(_end);
}

void SequenceCore::ReadStart()
{
    // A stable sort keeps items with equal start times in the order they were added.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Drive(Item& item, double local, bool fire)
{
    TweenCore& t = *item.tween;
    if (t.killed || t.TargetDead()) return;
    // Time inside the tween, after its own delay: at local 2, a tween placed at 1 with delay 0.5
    // is 0.5 in.
    const double into = local - item.start - t.delay;
    if (into < 0)
    {
        // Not reached yet: only a tween that already ran goes back to its start.
        if (t.started) t.GoTo(0, fire);
        return;
    }
    // Startup waits until the tween's time has come, and must run before GoTo shows a position.
    t.Startup();
    if (fire) t.FireStart();
    t.GoTo(into, fire);
}

// Shows local time `local`; false when a callback ended the sequence.
bool SequenceCore::Visit(double local, bool forward, bool fire)
{
    const double before = _rendered;
    const int n = static_cast<int>(_items.size());
    for (int k = 0; k < n; ++k)
    {
        // Going backwards visits the latest items first, so when several tweens write the same
        // value the earliest one has the last word.
        Item& item = _items[static_cast<size_t>(forward ? k : n - 1 - k)];
        if (item.tween)
        {
            Drive(item, local, fire);
        }
        else if (fire && item.callback)
        {
            // The time just reached counts and the time left behind does not, so a callback on a
            // frame boundary fires once per pass. One at 2 fires when going from 1.5 to 2, but not
            // from 2 to 2.5.
            const bool crossed = forward ? (item.start > before && item.start <= local)
                                         : (item.start < before && item.start >= local);
            if (crossed) item.callback();
        }
        // A callback may kill this sequence, so the remaining items are skipped and _rendered is
        // left as it was.
        if (killed) return false;
    }
    _rendered = local;
    return true;
}

void SequenceCore::Render(float /*fromPos*/, float toPos, int, bool fire)
{
    if (TargetDead()) return;
    auto local = [&](float p)
    { return duration > 0 ? static_cast<double>(Eased(p / duration)) * duration : 0.0; };
    const double to = local(toPos);
    // The direction comes from eased times, since an ease can run the timeline backwards while the
    // position advances. A negative _rendered counts as 0 here, so a first render at 0 is forward
    // and fires callbacks placed at 0.
    const double fromLocal = _rendered < 0 ? 0.0 : _rendered;
    Visit(to, to >= fromLocal, fire);
}

void SequenceCore::Rewind()
{
    // Puts the tweens back without firing callbacks. Setting _rendered to -1 afterwards lets
    // callbacks at time 0 fire on the next pass.
    Visit(0, false, false);
    _rendered = -1;
}

void SequenceCore::Retire(bool silent)
{
    if (killed) return;
    TweenCore::Retire(silent);
    for (auto& item : _items)
        if (item.tween) item.tween->Retire(silent);
}

void SequenceCore::Release()
{
    TweenCore::Release();
    // The nested tweens are released before the list lets go of them.
    for (auto& item : _items)
        if (item.tween) item.tween->Release();
    _items.clear();
}

int SequenceCore::KillNested(const Object* target, int id, bool complete)
{
    int count = 0;
    for (auto& item : _items)
    {
        if (!item.tween || item.tween->killed) continue;
        TweenCore& t = *item.tween;
        // The id is compared only when no target is given.
        const bool match = target ? t.HasTarget(target) : t.id == id;
        if (match)
        {
            // Completing has to come first, while the tween is not yet retired.
            if (complete) t.CompleteNow();
            t.Retire(false);
            ++count;
        }
        else
        {
            // Only a tween that does not match is searched inside; a matching sequence counts as
            // one.
            count += t.KillNested(target, id, complete);
        }
    }
    return count;
}

bool SequenceCore::HasNested(const Object* target) const
{
    for (const auto& item : _items)
        if (item.tween && !item.tween->killed &&
            (item.tween->HasTarget(target) || item.tween->HasNested(target)))
            return true;
    return false;
}
} // namespace engine
