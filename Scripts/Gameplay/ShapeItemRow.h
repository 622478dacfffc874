#pragma once
#include "Scripts/LevelsData/ShapeRow.h"
#include <array>

namespace Tessel::Scripts::Gameplay
{
class Item;

// One row of a piece: the items of that layout row, left to right. The items are children of the piece, so
// they live as long as it does. (The layout's own row of flags is LevelsData::ShapeRow.)
struct ShapeItemRow
{
    std::array<Item*, LevelsData::ShapeRow::kSize> cells{};
};
} // namespace Tessel::Scripts::Gameplay
