#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;

// One animatable float on a scene object. A binding that finds nothing to act on (the object lacks the
// component) reads as `missing` and writes nothing.
struct AnimationBinding
{
    std::string name;
    std::function<bool(GameObject&, float& out)> get; // false when the object has nothing to animate
    std::function<void(GameObject&, float value)> set;
    // Discrete values (active flags) switch instead of blending.
    bool discrete = false;
};

// The names clips use for properties ("Transform.localPosition.x", "CanvasGroup.alpha", ...).
// Modules add their own with Register; the built-in transform, object and UI properties are always there.
class AnimationBindings
{
public:
    static void Register(AnimationBinding binding);
    // None when the name is unknown.
    static const AnimationBinding* Find(std::string_view name);
    static std::vector<std::string> Names();
};
} // namespace engine
