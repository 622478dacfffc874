#pragma once
#include "engine/core/Color.h"

namespace engine
{
// The tints of a selectable's states, multiplied into its target graphic.
struct ColorBlock
{
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromRGBA32(245, 245, 245);
    Color pressedColor = Color::FromRGBA32(200, 200, 200);
    Color disabledColor = Color::FromRGBA32(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};
} // namespace engine
