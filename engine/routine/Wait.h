#pragma once
#include <functional>

namespace engine
{
// What a routine can wait for: `co_await WaitForSeconds{0.5f};` and so on.
struct WaitForSeconds
{
    float seconds;
};
struct WaitForSecondsRealtime
{
    float seconds;
};
// Resume on the next frame.
struct NextFrame
{
};
// Resume after the next fixed (physics) step.
struct WaitForFixedUpdate
{
};
// Resume on the first frame (after the current one) where the predicate holds.
struct WaitUntil
{
    std::function<bool()> predicate;
};
struct WaitWhile
{
    std::function<bool()> predicate;
};
} // namespace engine
