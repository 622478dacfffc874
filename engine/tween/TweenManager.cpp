/*
 * Keeps the top-level tweens in one list and advances them in the order they were registered, once
 * per frame. Ending a tween or moving it into a sequence only marks the list; Compact removes
 * entries once no Busy guard is alive, so indexes stay valid while callbacks create and kill
 * tweens. The tween and sequence counts include nested ones, as adoption does not lower them.
 */
#include "engine/tween/TweenManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"
#include <algorithm>
#include <string>
#include <vector>

namespace engine
{
namespace
{
struct State
{
    std::vector<std::shared_ptr<TweenCore>> roots;
    int tweenCapacity = 200;
    int sequenceCapacity = 50;
    int tweens = 0;
    int sequences = 0;
    int busy = 0;       // depth of calls that may run callbacks; the list is only compacted at depth 0
    bool dirty = false; // something ended or moved into a sequence
    std::weak_ptr<int> installed; // held by the frame loop's system; gone after FrameLoop::Reset
    bool everInstalled = false;
};

State& S()
{
    static State state;
    // The reset retires the tweens first, then puts capacities and install state back to their
    // defaults.
    [[maybe_unused]] static const bool registered = GlobalState::Register("tweens",
                                                                          []
                                                                          {
                                                                              TweenManager::Clear();
                                                                              state = State{};
                                                                          });
    return state;
}

void Compact()
{
    State& s = S();
    if (s.busy > 0 || !s.dirty) return;
    s.dirty = false;
    std::erase_if(s.roots,
                  [](const std::shared_ptr<TweenCore>& c)
                  {
                      // A nested core only leaves this list; the sequence that took it still holds
                      // it, so its callbacks must stay.
                      if (c->killed && !c->nested) c->Release();
                      return c->killed || c->nested;
                  });
}

// Callbacks may kill tweens, so the list is compacted only once the outermost call is done.
struct Busy
{
    Busy() { ++S().busy; }
    ~Busy()
    {
        // A kill from a callback inside Update goes from depth 2 to 1, so compaction waits for
        // Update's own guard.
        --S().busy;
        Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

void Reserve()
{
    State& s = S();
    s.roots.reserve(static_cast<size_t>(s.tweenCapacity + s.sequenceCapacity));
}

void Grow(int& capacity, int needed, const char* what)
{
    if (needed <= capacity) return;
    // The reference points into State, so Reserve already sees the new value. Needing 201 with a
    // capacity of 200 gives 400.
    capacity = std::max(needed, capacity * 2);
    Log::Warning(std::string(what) + " capacity exceeded: growing to " + std::to_string(capacity));
    Reserve();
}

bool Matches(const TweenCore& c, const Object* target, int id, bool all)
{
    // The id counts only when there is no target. Ids default to 0, so id 0 matches every tween
    // that was given none.
    return all || (target ? c.HasTarget(target) : c.id == id);
}

// Kills the running top-level tweens of `target` (or with `id`; or every one when `all`), and matching tweens
// nested in other sequences.
int KillWhere(const Object* target, int id, bool complete, bool all = false)
{
    Busy busy;
    State& s = S();
    int count = 0;
    // Completion callbacks may add tweens: only those present now are candidates.
    const size_t n = s.roots.size();
    // Indexed because an added tween can reallocate the vector. The raw core pointer survives
    // that, as only the shared pointers move.
    for (size_t i = 0; i < n; ++i)
    {
        TweenCore* c = s.roots[i].get();
        if (c->killed || c->nested) continue;
        if (Matches(*c, target, id, all))
        {
            if (complete) c->CompleteNow();
            // Does nothing if a completion callback already killed the tween, which is still
            // counted.
            c->Retire(false);
            ++count;
        }
        else
        {
            count += c->KillNested(target, id, complete);
        }
    }
    return count;
}
} // namespace

void TweenManager::Install()
{
    State& s = S();
    if (!s.installed.expired()) return;
    // The frame loop was reset: whatever ran before belongs to a finished run.
    if (s.everInstalled) Clear();
    // Once Install returns, only the system's lambda holds the token, so the weak pointer expires
    // when the frame loop drops that system.
    auto token = std::make_shared<int>(0);
    s.installed = token;
    s.everInstalled = true;
    FrameLoop::Instance().AddSystem(FrameLoop::Phase::Tweens, [token]
                                    { TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Reserve();
}

void TweenManager::SetCapacity(int tweens, int sequences)
{
    State& s = S();
    // Capacities stay at 1 or more and do not fall below the current counts.
    s.tweenCapacity = std::max({1, tweens, s.tweens});
    s.sequenceCapacity = std::max({1, sequences, s.sequences});
    Reserve();
}

int TweenManager::tweenCapacity()
{
    return S().tweenCapacity;
}
int TweenManager::sequenceCapacity()
{
    return S().sequenceCapacity;
}

void TweenManager::Register(const std::shared_ptr<TweenCore>& core)
{
    // Has to come first: after a frame loop reset it clears the list, which would take the new
    // tween with it.
    Install();
    State& s = S();
    if (core->IsSequence())
        Grow(s.sequenceCapacity, ++s.sequences, "Sequence");
    else
        Grow(s.tweenCapacity, ++s.tweens, "Tween");
    s.roots.push_back(core);
}

void TweenManager::Retired(const TweenCore& core)
{
    State& s = S();
    if (core.IsSequence())
        s.sequences = std::max(0, s.sequences - 1);
    else
        s.tweens = std::max(0, s.tweens - 1);
    s.dirty = true;
}

int TweenManager::Kill(const Object* target, bool complete)
{
    // KillWhere would treat a null target as a search for id 0.
    if (!target) return 0;
    return KillWhere(target, 0, complete);
}

void TweenManager::KillTween(TweenCore& core, bool complete)
{
    Busy busy;
    if (complete) core.CompleteNow();
    core.Retire(false);
}

void TweenManager::Adopted()
{
    // Until the next compaction the loops skip the adopted tween by its nested flag.
    S().dirty = true;
}

int TweenManager::KillById(int id, bool complete)
{
    return KillWhere(nullptr, id, complete);
}

int TweenManager::KillAll(bool complete)
{
    return KillWhere(nullptr, 0, complete, true);
}

bool TweenManager::IsTweening(const Object* target)
{
    if (!target) return false;
    for (const auto& c : S().roots)
        if (!c->killed && !c->nested && (c->HasTarget(target) || c->HasNested(target))) return true;
    return false;
}

int TweenManager::TweenCount()
{
    return S().tweens;
}
int TweenManager::SequenceCount()
{
    return S().sequences;
}

int TweenManager::PlayingCount()
{
    int n = 0;
    // A sequence counts as one, and a tween still in its delay counts as playing.
    for (const auto& c : S().roots)
        if (!c->killed && !c->nested && !c->paused) ++n;
    return n;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime)
{
    Busy busy;
    State& s = S();
    // Tweens created by callbacks during this pass start next frame.
    const size_t n = s.roots.size();
    for (size_t i = 0; i < n; ++i)
    {
        TweenCore* c = s.roots[i].get();
        if (c->killed || c->nested) continue;
        c->Step(c->unscaled ? unscaledDeltaTime : deltaTime);
    }
}

void TweenManager::Clear()
{
    State& s = S();
    const size_t n = s.roots.size();
    for (size_t i = 0; i < n; ++i)
        s.roots[i]->Retire(true);
    // An outer call may still be walking the list, so the entries stay and its guard compacts
    // them.
    if (s.busy > 0)
    {
        s.dirty = true;
        s.tweens = s.sequences = 0;
        return;
    }
    // The list is emptied before Release, because dropping callbacks can destroy captured objects
    // whose destructors call back into the manager.
    auto roots = std::move(s.roots);
    s.roots.clear();
    s.tweens = s.sequences = 0;
    for (auto& c : roots)
        if (!c->nested) c->Release();
    Reserve();
}
} // namespace engine
