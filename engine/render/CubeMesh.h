#pragma once
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine
{
class DrawList;

// A small shaded cube as three quads: front face in the colour, top face lighter, right side darker.
// The whole cube fits in `screenRect`; `depth` is the share of its size given to the receding faces
// (0 draws a flat square). The receding faces lean up and to the right for a light perspective.
class CubeMesh
{
public:
    static void Append(DrawList& list, const Rect& screenRect, const Color& color, float depth = 0.22f);
    static Color TopShade(const Color& color);
    static Color SideShade(const Color& color);
};
} // namespace engine
