#pragma once
#include <array>

namespace Tessel::Scripts::LevelsData
{
// One row of a piece layout: five flags, true where the piece has a block.
struct ShapeRow
{
    // A piece's layout is kSize × kSize: kSize rows of kSize flags.
    static constexpr int kSize = 5;

    std::array<bool, kSize> cells{};
};
} // namespace Tessel::Scripts::LevelsData
