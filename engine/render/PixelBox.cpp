/*
 * Turns clips into pixel boxes, and those into SDL rectangles.
 */
#include "engine/render/PixelBox.h"
#include <SDL_rect.h>
#include <cmath>

namespace engine
{
SDL_Rect PixelBox::Sdl() const
{
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox PixelBox::OfClip(const Rect& clip, float h)
{
    // Flips y, rounding outwards: with h 100, y 10.5 to 20.5 gives y0 79, y1 90.
    return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(h - clip.yMax())),
            static_cast<int>(std::ceil(clip.xMax())), static_cast<int>(std::ceil(h - clip.y))};
}
} // namespace engine
