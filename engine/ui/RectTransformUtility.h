#pragma once
#include "engine/core/Math.h"

namespace engine
{
class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles. `camera` is the canvas's camera,
// or none for an overlay canvas (world space = screen pixels).
class RectTransformUtility
{
public:
    // The point of `rect`'s plane under the screen point, in `rect`'s local space. False when the plane is
    // seen edge-on or the rectangle is degenerate (zero scale); `out` is then untouched.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& out);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& out);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera);
};
} // namespace engine
