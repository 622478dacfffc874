/*
 * Splits a rectangle into a front face and two slanted faces and adds them to a draw list as
 * untextured quads. One inset, taken from the shorter side, sets all three, so they share edges
 * without gaps.
 */
#include "engine/render/CubeMesh.h"
#include "engine/render/DrawList.h"
#include <algorithm>

namespace engine
{
Color CubeMesh::TopShade(const Color& c)
{
    // Moves each channel 35% of the way to 1, so 0.2 becomes 0.48 and nothing in 0..1 leaves that
    // range.
    return {c.r + (1 - c.r) * 0.35f, c.g + (1 - c.g) * 0.35f, c.b + (1 - c.b) * 0.35f, c.a};
}

Color CubeMesh::SideShade(const Color& c)
{
    return {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, c.a};
}

void CubeMesh::Append(DrawList& list, const Rect& r, const Color& color, float depth)
{
    if (r.width <= 0 || r.height <= 0) return;
    // A 100 by 50 rectangle at depth 0.22 gives 11 pixels; the 0.9 cap keeps some front face.
    const float d = std::clamp(depth, 0.0f, 0.9f) * std::min(r.width, r.height);
    const float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();

    // Front face, a touch darker towards the bottom so it reads as lit from above.
    const Vector2 front[4] = {{x0, y0}, {x0, y1 - d}, {x1 - d, y1 - d}, {x1 - d, y0}};
    const Color frontBottom{color.r * 0.88f, color.g * 0.88f, color.b * 0.88f, color.a};
    const Color frontColors[4] = {frontBottom, color, color, frontBottom};
    list.AddQuad(front, frontColors, 0, {0, 0, 1, 1});
    if (d <= 0) return;

    const Vector2 top[4] = {{x0, y1 - d}, {x0 + d, y1}, {x1, y1}, {x1 - d, y1 - d}};
    list.AddQuad(top, TopShade(color));

    const Color side = SideShade(color);
    const Color sideFar{side.r * 0.85f, side.g * 0.85f, side.b * 0.85f, side.a};
    const Vector2 right[4] = {{x1 - d, y0}, {x1 - d, y1 - d}, {x1, y1}, {x1, y0 + d}};
    const Color rightColors[4] = {side, side, sideFar, sideFar};
    list.AddQuad(right, rightColors, 0, {0, 0, 1, 1});
}
} // namespace engine
