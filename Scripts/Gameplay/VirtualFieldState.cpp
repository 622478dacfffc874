/*
 * Answers whether a piece fits on a copy of the grid and simulates placing it. The filled flags
 * are the only state: each fit test builds a temporary Board from them and leaves the rules to the
 * model, while a placement writes back to the flags, so later tests see it. The Shape overloads
 * reduce a piece to its active items' positions and share the block versions.
 */
#include "Scripts/Gameplay/VirtualFieldState.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Model/Board.h"
#include "Scripts/Gameplay/Shape.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay
{
namespace
{
// The flags must cover rows by columns cells, as they are indexed unchecked. Columns() measures
// the first row only, so all rows must keep the same length.
Model::Board BoardOf(const std::vector<std::vector<bool>>& busy, int rows, int columns)
{
    Model::Board board(rows, columns);
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Columns(); ++c)
            if (busy[static_cast<size_t>(r)][static_cast<size_t>(c)]) board.Set(r, c, true);
    return board;
}
} // namespace

// Negative sizes become 0, which gives an empty grid instead of a huge allocation.
VirtualFieldState::VirtualFieldState(int rows, int cols)
    : cellBusy(static_cast<size_t>(std::max(0, rows)),
               std::vector<bool>(static_cast<size_t>(std::max(0, cols)), false))
{
}

bool VirtualFieldState::CanPlaceShapeAt(const std::vector<engine::Vector2Int>& blocks, int offsetX,
                                        int offsetY) const
{
    // An empty block list fits at any offset, even one outside the grid.
    return blocks.empty() || BoardOf(cellBusy, Rows(), Columns())
                                 .FitsAtOffset(Model::Piece::FromBlocks(blocks), offsetX, offsetY);
}

bool VirtualFieldState::CanPlaceShape(const std::vector<engine::Vector2Int>& blocks) const
{
    return BoardOf(cellBusy, Rows(), Columns()).FitsAnywhere(Model::Piece::FromBlocks(blocks));
}

void VirtualFieldState::PlaceShape(const std::vector<engine::Vector2Int>& blocks)
{
    const Model::Board board = BoardOf(cellBusy, Rows(), Columns());
    const Model::Piece piece = Model::Piece::FromBlocks(blocks);
    if (piece.Empty()) return;
    // Offsets start at 0 and are not shifted by the blocks' minimum position.
    for (int offsetY = 0; offsetY < Rows(); ++offsetY)
        for (int offsetX = 0; offsetX < Columns(); ++offsetX)
            if (board.FitsAtOffset(piece, offsetX, offsetY))
            {
                // In a block x is the column and y the row. On a single row of three with column 0
                // filled, blocks (0,0) and (1,0) fail at offset 0, fit at offset 1 and fill
                // columns 1 and 2. If no offset fits, the flags stay unchanged.
                for (const auto& p : piece.blocks)
                    cellBusy[static_cast<size_t>(p.y + offsetY)][static_cast<size_t>(p.x + offsetX)] = true;
                return;
            }
}

namespace
{
std::vector<engine::Vector2Int> Positions(const Shape& shape)
{
    std::vector<engine::Vector2Int> out;
    for (const Item* item : shape.GetActiveItems())
        if (item) out.push_back(item->GetPosition());
    return out;
}
} // namespace

bool VirtualFieldState::CanPlaceShape(const Shape& shape) const
{
    return CanPlaceShape(Positions(shape));
}
void VirtualFieldState::PlaceShape(const Shape& shape)
{
    PlaceShape(Positions(shape));
}
} // namespace Tessel::Scripts::Gameplay
