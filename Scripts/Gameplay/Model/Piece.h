#pragma once
#include "engine/core/Math.h"
#include <array>
#include <cstdint>
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
// A piece's blocks as bits, moved to the top-left of their bounding box: bit x of mask[y] is the block at
// (x, y). `blocks` keeps the layout's own positions in the layout's order (row by row), which is the order
// of the piece's active items.
class Piece
{
public:
    static constexpr int kMaxSide = 5;

    std::array<uint32_t, kMaxSide> mask{};
    int width = 0;
    int height = 0;
    // The layout position of the bounding box's top-left corner.
    int minX = 0;
    int minY = 0;
    std::vector<engine::Vector2Int> blocks;

    // Positions (x = column, y = row) inside a 5 x 5 layout; blocks outside it are dropped.
    static Piece FromBlocks(const std::vector<engine::Vector2Int>& positions);

    bool Empty() const { return blocks.empty(); }
    int Count() const { return static_cast<int>(blocks.size()); }
    bool operator==(const Piece& other) const { return mask == other.mask && width == other.width; }
};
} // namespace Tessel::Scripts::Gameplay::Model
