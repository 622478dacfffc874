#pragma once
#include <string>

namespace engine
{
enum class AnimatorConditionMode
{
    If,       // trigger set, or bool true
    IfNot,    // bool false
    Greater,  // int / float above threshold
    Less,     // int / float below threshold
    Equals,   // int equal to threshold (floats compare exactly)
    NotEqual, // int not equal to threshold
};

// One test a transition needs to pass; all of a transition's conditions must hold.
struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};
} // namespace engine
