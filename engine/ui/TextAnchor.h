#pragma once
#include <cstdint>

namespace engine
{
// Where content sits in a rectangle: vertical (upper, middle, lower) x horizontal (left, center, right).
// Layout groups and texts share it.
enum class TextAnchor : uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
} // namespace engine
