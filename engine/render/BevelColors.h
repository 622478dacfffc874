#pragma once
#include "engine/core/Color.h"

namespace engine
{
// The seven coloured layers of a block tile, from the back to the front:
// background (the whole tile, its outer rim and drop shade), underlay (inset base under the bevel),
// the four bevel edges (top lighter, bottom darker, left and right side shades) and overlay (the centre
// face).
struct BevelColors
{
    Color background;
    Color underlay;
    Color bottom;
    Color top;
    Color left;
    Color right;
    Color overlay;

    // A pleasant set of shades derived from one base colour.
    static BevelColors FromBase(const Color& base);
};

// One layer of the bevelled tile, as a white mask to tint: seven images with these sprites,
// each coloured with the matching BevelColors entry, stack into the same tile as ProceduralSprites::Bevel.
enum class BevelPart
{
    Background,
    Underlay,
    Bottom,
    Top,
    Left,
    Right,
    Overlay
};
} // namespace engine
