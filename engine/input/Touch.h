#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace engine
{
// One finger in this frame's snapshot. Positions are engine screen pixels (origin bottom-left, y up).
struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0}; // since the previous frame
};
} // namespace engine
