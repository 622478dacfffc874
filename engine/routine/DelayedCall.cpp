/*
 * Keeps a list of callbacks with the time each is due, on the scaled or the unscaled clock. Run
 * adds to it, the Kill functions take entries out, and Step removes due entries one at a time and
 * calls them.
 */
#include "engine/routine/DelayedCall.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
struct Pending
{
    int id;
    double at;
    bool unscaled;
    bool hasTarget;
    // Only compared by Kill, never dereferenced, as the object may be gone; `target` tells whether
    // it still lives.
    const Object* key;
    WeakRef<Object> target;
    std::function<void()> callback;
};

std::vector<Pending>& Calls()
{
    static std::vector<Pending> calls;
    [[maybe_unused]] static const bool registered =
        GlobalState::Register("delayed calls", [] { DelayedCall::KillAll(); });
    return calls;
}
int g_nextId = 1;
} // namespace

int DelayedCall::Run(float seconds, std::function<void()> callback, const Object* target, bool unscaledTime)
{
    const double now = unscaledTime ? Time::unscaledTime() : Time::time();
    // A negative delay counts as zero. Even then the callback waits for Step and does not run
    // inside Run.
    Pending p{g_nextId++,
              now + std::max(0.0f, seconds),
              unscaledTime,
              target != nullptr,
              target,
              WeakRef<Object>(const_cast<Object*>(target)),
              std::move(callback)};
    Calls().push_back(std::move(p));
    return Calls().back().id;
}

void DelayedCall::Kill(int id)
{
    std::erase_if(Calls(), [&](const Pending& p) { return p.id == id; });
}

void DelayedCall::Kill(const Object* target)
{
    std::erase_if(Calls(), [&](const Pending& p) { return p.hasTarget && p.key == target; });
}

void DelayedCall::KillAll()
{
    Calls().clear();
}

int DelayedCall::PendingCount()
{
    return static_cast<int>(Calls().size());
}

void DelayedCall::Step()
{
    // Due calls, earliest first; callbacks may add or kill calls.
    while (true)
    {
        auto& calls = Calls();
        auto best = calls.end();
        for (auto it = calls.begin(); it != calls.end(); ++it)
        {
            const double now = it->unscaled ? Time::unscaledTime() : Time::time();
            // The small margin absorbs rounding in the sum. The strict comparison lets calls due
            // at the same time run in the order they were added.
            if (it->at <= now + 1e-6 && (best == calls.end() || it->at < best->at)) best = it;
        }
        if (best == calls.end()) return;
        // Taken off the list before it runs: the callback may add or kill calls, which would
        // invalidate `best`.
        Pending p = std::move(*best);
        calls.erase(best);
        if (p.hasTarget && !p.target) continue;
        if (p.callback) p.callback();
    }
}
} // namespace engine
