/*
 * Builds a piece in two passes: the first keeps the positions in range and finds their bounding
 * box, the second sets the mask bits relative to its corner, which is known only after every
 * position has been seen.
 */
#include "Scripts/Gameplay/Model/Piece.h"
#include <algorithm>
#include <climits>

namespace Tessel::Scripts::Gameplay::Model
{
Piece Piece::FromBlocks(const std::vector<engine::Vector2Int>& positions)
{
    Piece piece;
    int maxX = INT_MIN, maxY = INT_MIN;
    piece.minX = INT_MAX;
    piece.minY = INT_MAX;
    for (const engine::Vector2Int& p : positions)
    {
        if (p.x < 0 || p.y < 0 || p.x >= kMaxSide || p.y >= kMaxSide) continue;
        piece.blocks.push_back(p);
        piece.minX = std::min(piece.minX, p.x);
        piece.minY = std::min(piece.minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (piece.blocks.empty())
    {
        // With no block kept the corner still holds INT_MAX, so it goes back to 0.
        piece.minX = piece.minY = 0;
        return piece;
    }
    piece.width = maxX - piece.minX + 1;
    piece.height = maxY - piece.minY + 1;
    // Blocks at (2, 1) and (3, 1) have their corner at (2, 1), so mask[0] gets bits 0 and 1, which
    // is 3.
    for (const engine::Vector2Int& p : piece.blocks)
        piece.mask[static_cast<size_t>(p.y - piece.minY)] |= 1u << (p.x - piece.minX);
    return piece;
}
} // namespace Tessel::Scripts::Gameplay::Model
