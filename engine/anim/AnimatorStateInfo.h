#pragma once
#include <string>
#include <string_view>

namespace engine
{
// A snapshot of a layer's current state.
struct AnimatorStateInfo
{
    std::string name;         // empty when the layer has no state
    float normalizedTime = 0; // passes of the clip so far: 0.5 halfway through the first, 2.25 in the third
    float length = 0;         // seconds of one pass at speed 1
    float speed = 1;          // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};
} // namespace engine
