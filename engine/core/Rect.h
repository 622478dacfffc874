/*
 * Stores a rectangle as its minimum corner and size, and works out edges, centre, hit tests and
 * intersections from these. Intersect keeps its sizes from going negative, while MinMax takes its
 * corners as given, so mn must be the lower one.
 */
#pragma once
#include "engine/core/Math.h"
#include <algorithm>

namespace engine
{
// An axis-aligned rectangle: position of its minimum corner and its size (y up).
struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const
    {
        // All four edges count as inside.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool Overlaps(const Rect& o) const
    {
        // Strict, so rectangles that only touch do not overlap: x 0 to 2 and x 2 to 4 give false.
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    Rect Intersect(const Rect& o) const
    {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Rectangles that lie apart give size zero: x 0 to 2 and 5 to 6 give width 0 at x 5.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static Rect MinMax(const Vector2& mn, const Vector2& mx)
    {
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    bool operator==(const Rect&) const = default;
};
} // namespace engine
