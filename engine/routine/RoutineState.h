#pragma once
#include "engine/core/WeakRef.h"
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class Component;

// One running routine, shared by the runner and every handle to it.
struct RoutineState : std::enable_shared_from_this<RoutineState>
{
    enum class WaitKind
    {
        None,
        Frame,
        Fixed,
        Seconds,
        Realtime,
        Until,
        Child,
        Other,
    };
    std::coroutine_handle<> handle;
    WeakRef<Component> owner;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child; // a nested routine we wait on (stopped with us)
    std::weak_ptr<RoutineState> parent;  // whom to resume when we end
    bool done = false;
    bool running = false; // inside resume(): destroying the frame must wait

    ~RoutineState();
};
} // namespace engine
