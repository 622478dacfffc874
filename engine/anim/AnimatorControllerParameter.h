#pragma once
#include <string>

namespace engine
{
enum class AnimatorControllerParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

// A named input of a state machine, with the value it starts from.
struct AnimatorControllerParameter
{
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};
} // namespace engine
