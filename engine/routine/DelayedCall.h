#pragma once
#include <functional>

namespace engine
{
class Object;

// A callback after a delay of game time, killable by id or by target.
// A call whose target has been destroyed is dropped silently.
class DelayedCall
{
public:
    static int Run(float seconds, std::function<void()> callback, const Object* target = nullptr,
                   bool unscaledTime = false);
    static void Kill(int id);
    static void Kill(const Object* target);
    static void KillAll();
    static int PendingCount();
    static void Step();
};
} // namespace engine
