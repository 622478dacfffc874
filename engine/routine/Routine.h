/*
 * Defines the coroutine type for routines: a move-only owner of the coroutine frame, its promise,
 * and the awaiters that co_await uses. A new frame stays suspended until the runner takes it with
 * Release, sets the promise's `state` and resumes it. That order matters, because await_transform
 * hands `state` to each awaiter.
 */
#pragma once
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineState.h"
#include "engine/routine/Wait.h"
#include <coroutine>
#include <functional>
#include <memory>

namespace engine
{
// A routine: a C++20 coroutine that runs over several frames on a component's object.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await Other(); }
//   StartCoroutine(Blink());
// It starts at once (up to its first wait) and ends when its object is deactivated or destroyed.
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter
    {
        RoutineState* state;
        RoutineState::WaitKind kind;
        double until = 0;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };
    // `child` points at the temporary in the co_await expression, which lives in the parent's
    // frame until the await ends.
    struct ChildAwaiter
    {
        RoutineState* state;
        Routine* child;
        std::shared_ptr<RoutineState> started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };
    // Waits without owning: stopping the waiting routine does not stop `other`, as it would a
    // child.
    struct HandleAwaiter
    {
        RoutineState* state;
        std::shared_ptr<RoutineState> other;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // No line of the body runs before the runner has set `state`.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so the runner can ask done() and
        // then destroy it exactly once.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForFixedUpdate);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        // Takes temporaries only, as in `co_await Other()`. Since the promise has await_transform,
        // a type without an overload here cannot be awaited in a routine.
        ChildAwaiter await_transform(Routine&& child) { return {state, &child, nullptr}; }
        HandleAwaiter await_transform(const RoutineHandle& h) { return {state, h.state()}; }
    };

    Routine() = default;
    // The source is emptied so that only one Routine destroys the frame.
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // The runner takes the coroutine frame over.
    Handle Release()
    {
        // From here on the caller must destroy the frame.
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};
} // namespace engine
