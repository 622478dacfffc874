#pragma once
#include <array>

namespace Tessel::Scripts::LevelsData
{
// One row of a piece layout: five flags, true where the piece has a block.
struct ShapeRow
{
    std::array<bool, 5> cells{};
};
} // namespace Tessel::Scripts::LevelsData
