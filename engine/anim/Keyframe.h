#pragma once

namespace engine
{
// How a curve moves from one key to the next.
enum class KeyInterpolation
{
    Linear,
    Constant, // holds the key's value until the next key (steps, on/off flags)
    Smooth,   // cubic through the neighbouring keys' slopes
};

// One point of an animation curve.
struct Keyframe
{
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear; // towards the next key
};
} // namespace engine
