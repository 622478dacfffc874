/*
 * Derives the layer colours of a tile from one base colour, scaling channels down to darken and
 * moving them towards white to lighten; alpha is kept.
 */
#include "engine/render/BevelColors.h"

namespace engine
{
namespace
{
Color Shade(const Color& c, float f)
{
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color Tint(const Color& c, float towardsWhite)
{
    return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite, c.b + (1 - c.b) * towardsWhite,
            c.a};
}
} // namespace

BevelColors BevelColors::FromBase(const Color& base)
{
    BevelColors c;
    c.background = Shade(base, 0.45f);
    c.underlay = Shade(base, 0.7f);
    c.bottom = Shade(base, 0.62f);
    // A channel of 0.5 becomes 0.5 + 0.5 * 0.42 = 0.71.
    c.top = Tint(base, 0.42f);
    c.left = Tint(base, 0.16f);
    c.right = Shade(base, 0.8f);
    c.overlay = base;
    return c;
}
} // namespace engine
