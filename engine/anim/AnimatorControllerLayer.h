#pragma once
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// One state machine of a controller. Later layers write over earlier ones by their weight.
struct AnimatorControllerLayer
{
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions; // in the order they are tried; any-state ones first

    // -1 when there is no state of that name.
    int FindState(std::string_view stateName) const
    {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName) return static_cast<int>(i);
        return -1;
    }
};
} // namespace engine
