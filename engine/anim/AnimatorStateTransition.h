#pragma once
#include "engine/anim/AnimatorCondition.h"
#include <vector>

namespace engine
{
// A way from one state (or from any state) to another.
struct AnimatorStateTransition
{
    static constexpr int AnyState = -1;

    int source = AnyState; // state index in the layer, or AnyState
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;           // normalised time of the source state
    float duration = 0.0f;           // seconds of cross-fade
    float offset = 0.0f;             // normalised time the destination starts at
    bool canTransitionToSelf = true; // any-state transitions only
};
} // namespace engine
