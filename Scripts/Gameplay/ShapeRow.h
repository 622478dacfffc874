#pragma once
#include <array>

namespace Tessel::Scripts::Gameplay
{
class Item;

// One row of a piece: the five items of that layout row, left to right. The items are children of the piece,
// so they live as long as it does.
struct ShapeRow
{
    std::array<Item*, 5> cells{};
};
} // namespace Tessel::Scripts::Gameplay
