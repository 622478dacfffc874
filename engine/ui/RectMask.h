#pragma once
#include "engine/core/Component.h"

namespace engine
{
// Clips the graphics below it to its rectangle (the screen bounding box of its corners); masks nest by
// intersection. Pointer events outside the rectangle do not reach the clipped graphics.
class RectMask : public Component
{
public:
    void DumpState(nlohmann::json& state) const override;
};
} // namespace engine
