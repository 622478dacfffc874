#pragma once
#include "engine/ui/Graphic.h"

namespace engine
{
// A small shaded cube drawn in the rectangle's screen box (front face in `color`, lighter top, darker side).
class UiCube : public Graphic
{
public:
    // Share of the size given to the receding faces.
    float depth = 0.22f;

    void Populate(DrawList& list, const UiDrawContext& ctx) override;
};
} // namespace engine
