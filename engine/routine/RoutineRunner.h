#pragma once
#include "engine/routine/RoutineHandle.h"
#include <memory>

namespace engine
{
class Component;
class GameObject;
class Routine;
struct RoutineState;

// Steps every running routine: frame waits after Update, fixed waits after each physics step.
class RoutineRunner
{
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(Component* owner);
    static void StopAll(GameObject* object);
    // Ends the routines whose object is no longer active (called on deactivation and destruction).
    static void StopInactive();
    static void StepFrame();
    static void StepFixed();
    static int RunningCount();
    static void Clear();

    // For nested routines: starts `child` under the same owner, running it to its first wait.
    static std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine& child);
};
} // namespace engine
