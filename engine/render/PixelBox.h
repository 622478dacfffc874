#pragma once
#include "engine/core/Rect.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>

struct SDL_Rect;

namespace engine
{
// Window pixels, top-left origin, x1/y1 exclusive; with the first command of the frame (counted over all its
// lists) whose drawing changed there.
struct PixelBox
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    size_t first = SIZE_MAX;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    PixelBox Union(const PixelBox& o) const
    {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1),
                std::min(first, o.first)};
    }
    PixelBox Intersect(const PixelBox& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1), first};
    }
    PixelBox At(size_t command) const { return {x0, y0, x1, y1, command}; }
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    bool Meets(const PixelBox& o) const { return !Intersect(o).Empty(); }
    bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    SDL_Rect Sdl() const;

    // The pixels a clip (screen pixels, bottom-left origin) lets through on a target `h` pixels high.
    static PixelBox OfClip(const Rect& clip, float h);
};
} // namespace engine
