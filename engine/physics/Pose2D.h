#pragma once
#include "engine/core/Math.h"
#include <cstdint>

namespace engine
{
class Transform;

// An object's placement as the 2D world sees it: world x/y, z rotation in degrees [0, 360), |scale| x/y.
struct Pose2D
{
    Vector2 position{0, 0};
    float angle = 0;
    Vector2 scale{1, 1};

    static Pose2D Of(const Transform& t);
    // Changes whenever the transform or any ancestor changes or the chain of parents does: a cheap
    // "has anything moved" test before the matrices are worked out.
    static uint64_t ChainStamp(const Transform& t);
    // Angles compared on the circle.
    static bool SameAngle(float a, float b);
};
} // namespace engine
