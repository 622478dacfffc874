#pragma once
#include "engine/core/Math.h"
#include <vector>

namespace Tessel::Scripts::Gameplay
{
class Shape;

// A detached copy of which cells are filled: fit tests and simulated placements without touching the cells.
class VirtualFieldState
{
public:
    std::vector<std::vector<bool>> cellBusy; // [row][column]

    VirtualFieldState(int rows, int cols);

    int Rows() const { return static_cast<int>(cellBusy.size()); }
    int Columns() const { return cellBusy.empty() ? 0 : static_cast<int>(cellBusy[0].size()); }

    bool CanPlaceShape(const Shape& shape) const;
    bool CanPlaceShape(const std::vector<engine::Vector2Int>& blocks) const;
    bool CanPlaceShapeAt(const std::vector<engine::Vector2Int>& blocks, int offsetX, int offsetY) const;
    // Fills the blocks' cells at the first offset (rows outer, columns inner, from 0) where they fit.
    void PlaceShape(const Shape& shape);
    void PlaceShape(const std::vector<engine::Vector2Int>& blocks);
};
} // namespace Tessel::Scripts::Gameplay
