#pragma once
#include "engine/core/Math.h"

namespace Tessel::Scripts::Gameplay::FX
{
// A cleared line measured in the game canvas's UI space: its lower-left and upper-right corners (z 0), its
// size and its centre.
struct LineMeasurement
{
    engine::Vector3 min{0, 0, 0};
    engine::Vector3 max{0, 0, 0};
    engine::Vector2 size{0, 0};
    engine::Vector2 center{0, 0};
};
} // namespace Tessel::Scripts::Gameplay::FX
