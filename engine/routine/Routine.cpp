/*
 * Turns what a routine awaits into a wait written on its RoutineState, which the runner reads to
 * decide when to resume it. The await_transform overloads choose the kind and deadline, and
 * await_suspend stores them. Awaiting a routine starts it as a child, while awaiting a handle
 * polls the other routine's done flag.
 */
#include "engine/routine/Routine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineRunner.h"
#include <exception>

namespace engine
{
namespace
{
int64_t& FixedCounter()
{
    static int64_t counter = 0;
    return counter;
}
} // namespace

int64_t RoutineFixedStepCount()
{
    return FixedCounter();
}
void RoutineAdvanceFixedStep()
{
    ++FixedCounter();
}

// The runner clears `handle` whenever it destroys the frame itself, so this frees only a frame
// still left.
RoutineState::~RoutineState()
{
    if (handle) handle.destroy();
}

Routine& Routine::operator=(Routine&& o) noexcept
{
    if (this != &o)
    {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    // Null after Release, so only a routine that was never handed over is destroyed here.
    if (_handle) _handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept
{
    try
    {
        // Rethrowing gets at the exception in flight. It ends here: the coroutine goes on to its
        // final suspend, so the runner sees a normal finish and a waiting parent carries on.
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Routine failed: ") + e.what());
    }
    catch (...)
    {
        Log::Error("Routine failed with an unknown error");
    }
}

using WK = RoutineState::WaitKind;

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w)
{
    return {state, WK::Seconds, Time::time() + w.seconds, {}};
}
Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    return {state, WK::Realtime, Time::unscaledTime() + w.seconds, {}};
}
Routine::Awaiter Routine::promise_type::await_transform(NextFrame)
{
    return {state, WK::Frame, 0, {}};
}
Routine::Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate)
{
    return {state, WK::Fixed, 0, {}};
}
Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w)
{
    return {state, WK::Until, 0, std::move(w.predicate)};
}
Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w)
{
    auto p = std::move(w.predicate);
    return {state, WK::Until, 0, [p] { return !p(); }};
}

void Routine::Awaiter::await_suspend(std::coroutine_handle<>) const
{
    if (!state) return;
    state->wait = kind;
    state->until = until;
    state->predicate = predicate;
    // The runner compares this with its own counter, so fixed waits must store the step count and
    // the others the frame count.
    state->waitFrame = kind == WK::Fixed ? RoutineFixedStepCount() : Time::frameCount();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>)
{
    if (!state) return false;
    // The child runs to its first wait inside this call. The links below are set only afterwards,
    // so a child that finishes at once finds no parent to resume while that parent is still
    // suspending.
    started = RoutineRunner::StartChild(*state, *child);
    if (!started || started->done) return false; // finished at once: carry on in the same frame
    state->wait = WK::Child;
    state->child = started;
    started->parent = state->weak_from_this();
    return true;
}

bool Routine::HandleAwaiter::await_ready() const noexcept
{
    return !other || other->done;
}

void Routine::HandleAwaiter::await_suspend(std::coroutine_handle<>) const
{
    std::weak_ptr<RoutineState> weak = other;
    state->wait = WK::Until;
    // Begun in frame 40 this stores 39, so the runner's test `frame > waitFrame` already passes in
    // frame 40.
    state->waitFrame = Time::frameCount() - 1; // may resume in this frame's pass once it ends
    state->predicate = [weak]
    {
        auto s = weak.lock();
        return !s || s->done;
    };
}
} // namespace engine
