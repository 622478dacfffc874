#pragma once
// Where content sits in a rectangle: vertical (upper, middle, lower) x horizontal (left, center, right).
// Layout groups and texts share one enum; the text module declares it beside its settings, so use that one when
// the build has it.
#if __has_include("engine/text/TextSettings.h")
#include "engine/text/TextSettings.h"
#else
#include <cstdint>
namespace engine
{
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
#endif
