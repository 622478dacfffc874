#pragma once
#include "engine/core/Math.h"

namespace engine
{
class BoxHitArea;
class Transform;

// The answer of a ray or point query. Reads as false when nothing was hit.
struct RaycastHit2D
{
    BoxHitArea* collider = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};
} // namespace engine
