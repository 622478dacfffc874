// The animator's parameter access: triggers, bools, ints and floats by name.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine
{
namespace
{
// The empty list is a function-local static so that parameters() can hand out a reference that
// stays valid after the call when there is no controller.
const std::vector<AnimatorControllerParameter>& NoParameters()
{
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

const char* ParameterTypeName(AnimatorControllerParameterType t)
{
    switch (t)
    {
    case AnimatorControllerParameterType::Float:
        return "float";
    case AnimatorControllerParameterType::Int:
        return "int";
    case AnimatorControllerParameterType::Bool:
        return "bool";
    case AnimatorControllerParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

const std::vector<AnimatorControllerParameter>& Animator::parameters() const
{
    return _controller ? _controller->parameters : NoParameters();
}

// Checks neither the type nor logs, so callers can probe for an optional parameter quietly.
// Without a controller the answer is false.
bool Animator::HasParameter(std::string_view name) const
{
    return _controller && _controller->FindParameter(name) >= 0;
}

// Turns a name into the index used for both the controller's parameter list and _values, or -1
// after a warning that carries `op`, the public method's name. A wrong type is refused, not
// converted: SetFloat on the int "Level" logs "Animator.SetFloat: parameter 'Level' is a int" and
// changes nothing.
int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type,
                             const char* op) const
{
    // Having no controller is handled as a missing name, so past the next check _controller is
    // known to be set.
    const int i = _controller ? _controller->FindParameter(name) : -1;
    if (i < 0)
    {
        Log::Warning("Animator." + std::string(op) + ": parameter '" + std::string(name) +
                     "' does not exist");
        return -1;
    }
    if (_controller->parameters[static_cast<size_t>(i)].type != type)
    {
        Log::Warning("Animator." + std::string(op) + ": parameter '" + std::string(name) + "' is a " +
                     ParameterTypeName(_controller->parameters[static_cast<size_t>(i)].type));
        return -1;
    }
    return i;
}

// The index goes into _values without a bounds check, so after EnsureRuntime that array must hold
// a slot for each controller parameter, in the same order.
void Animator::SetTrigger(std::string_view name)
{
    EnsureRuntime();
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0)
        _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    EnsureRuntime();
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
        _values[static_cast<size_t>(i)].b = false;
}

// Bools and triggers share the field `b`; only the type check keeps SetBool from setting a
// trigger.
void Animator::SetBool(std::string_view name, bool value)
{
    EnsureRuntime();
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0)
        _values[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const
{
    // EnsureRuntime is not const, so even this read may change the animator. The Animator object
    // itself must therefore not be declared const.
    const_cast<Animator*>(this)->EnsureRuntime();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "GetBool");
    // False can mean a stored false, a missing name or a wrong type; HasParameter rules out the
    // missing name.
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value)
{
    EnsureRuntime();
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "SetInteger"); i >= 0)
        _values[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const
{
    const_cast<Animator*>(this)->EnsureRuntime();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    EnsureRuntime();
    if (const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0)
        _values[static_cast<size_t>(i)].f = value;
}

// Gives 0 when the lookup fails, after its warning, just as GetInteger does.
float Animator::GetFloat(std::string_view name) const
{
    const_cast<Animator*>(this)->EnsureRuntime();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

} // namespace engine
