#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// The one owner of process-wide state. Every module's state registers its reset where the state is created,
// on first use, so a module that was never used has nothing to reset and one that was cannot be missed:
//
//     State& S()
//     {
//         static State s;
//         static const bool registered = GlobalState::Register("input", [] { s = State{}; });
//         return s;
//     }
//
// ResetAll (between tests, or before a scene is built afresh) runs the resets newest first, so state that was
// set up on top of other state goes before what it rests on.
class GlobalState
{
public:
    using Reset = std::function<void()>;

    // Returns true, to initialise the `registered` static beside the state. A name registered again keeps its
    // first reset: a module registers from one place.
    static bool Register(std::string_view name, Reset reset);
    static void ResetAll();
    // The registered modules, oldest first.
    static std::vector<std::string> Modules();
};
} // namespace engine
