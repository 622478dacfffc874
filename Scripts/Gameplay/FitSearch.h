#pragma once
#include "engine/core/Math.h"
#include <algorithm>
#include <climits>

// The fit tests shared by the field and its simulated copy. `blocks` is any range of elements that `pos`
// maps to (x = column, y = row); `busy(row, column)` reads the grid. Nothing is allocated.
namespace Tessel::Scripts::Gameplay::FitSearch
{
template <class Blocks, class Pos, class Busy>
bool FitsAt(const Blocks& blocks, Pos pos, int rows, int columns, int offsetX, int offsetY, Busy busy)
{
    for (const auto& block : blocks)
    {
        const engine::Vector2Int p = pos(block);
        const int column = p.x + offsetX;
        const int row = p.y + offsetY;
        if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
        if (busy(row, column)) return false;
    }
    return true;
}

// The blocks' bounding box tried at every top-left position, rows outer and columns inner; first fit wins.
template <class Blocks, class Pos, class Busy>
bool FitsAnywhere(const Blocks& blocks, Pos pos, int rows, int columns, Busy busy)
{
    if (rows <= 0 || columns <= 0) return false;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const auto& block : blocks)
    {
        const engine::Vector2Int p = pos(block);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) return false; // no active block: nothing to place
    for (int i = 0; i <= rows - (maxY - minY + 1); ++i)
        for (int j = 0; j <= columns - (maxX - minX + 1); ++j)
            if (FitsAt(blocks, pos, rows, columns, j - minX, i - minY, busy)) return true;
    return false;
}
} // namespace Tessel::Scripts::Gameplay::FitSearch
