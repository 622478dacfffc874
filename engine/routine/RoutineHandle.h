#pragma once
#include <memory>

namespace engine
{
struct RoutineState;

// Names a started routine: to stop it, to wait on it, or to ask if it still runs.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return _state; }
    void Reset() { _state.reset(); }

private:
    std::shared_ptr<RoutineState> _state;
};
} // namespace engine
