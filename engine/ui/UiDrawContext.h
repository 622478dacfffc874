#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include <cstdint>

namespace engine
{
class Canvas;

// What a graphic needs to draw itself during the draw pass.
struct UiDrawContext
{
    const Canvas* canvas = nullptr;
    // Maps world space to screen pixels (origin bottom-left, y up) for this canvas.
    Matrix4 worldToScreen{1.0f};
    // The product of the opacity groups above the graphic (1 with none).
    float alpha = 1.0f;
    // The current clip in screen pixels, when a mask is above the graphic.
    bool clipped = false;
    Rect clip;
    // The sum of the versions of the transforms from the top down to the graphic's: it grows whenever one of
    // them changes.
    uint64_t transformVersions = 0;

    Vector2 ToScreen(const Vector3& world) const { return Vector2(worldToScreen * Vector4(world, 1.0f)); }
};
} // namespace engine
