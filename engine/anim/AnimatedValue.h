#pragma once

namespace engine
{
class GameObject;
struct AnimationBinding;

// One sampled property of one object: what a clip wants written this frame.
struct AnimatedValue
{
    GameObject* target = nullptr;
    const AnimationBinding* binding = nullptr;
    float value = 0;
};
} // namespace engine
