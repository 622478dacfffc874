/*
 * Holds the grid as one word of bits per row and answers where a piece fits, which lines it
 * completes and what is left after clearing. A drop goes through DropsAt, Place, FullLines and
 * Clear, in that order. Bits past the last column stay 0, since Set checks the range and Place
 * masks it; FullLines, FilledCount and the comparison rely on that.
 */
#include "Scripts/Gameplay/Model/Board.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay::Model
{
int Board::Lines::Count() const
{
    return CountBits(rows) + CountBits(columns);
}

Board::Board(int rows, int columns)
    : _rows(std::clamp(rows, 0, kMaxSide)), _columns(std::clamp(columns, 0, kMaxSide))
{
}

bool Board::Busy(int row, int column) const
{
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return false;
    return (_busy[static_cast<size_t>(row)] >> column) & 1u;
}

void Board::Set(int row, int column, bool busy)
{
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return;
    uint32_t& word = _busy[static_cast<size_t>(row)];
    word = busy ? word | (1u << column) : word & ~(1u << column);
}

int Board::FilledCount() const
{
    int n = 0;
    for (int r = 0; r < _rows; ++r)
        n += CountBits(_busy[static_cast<size_t>(r)]);
    return n;
}

bool Board::FitsAt(const Piece& piece, int row, int column) const
{
    if (piece.Empty() || row < 0 || column < 0 || row + piece.height > _rows ||
        column + piece.width > _columns)
        return false;
    // The piece's row mask is moved to the target column and tested against the whole row at once:
    // mask 0b11 at column 3 becomes 0b11000 and collides with a block in column 3 or 4.
    for (int k = 0; k < piece.height; ++k)
        if (_busy[static_cast<size_t>(row + k)] & (piece.mask[static_cast<size_t>(k)] << column))
            return false;
    return true;
}

bool Board::DropsAt(const Piece& piece, int row, int column) const
{
    if (!FitsAt(piece, row, column)) return false;
    for (int k = 0; k < piece.height; ++k)
        if (_closed[static_cast<size_t>(row + k)] & (piece.mask[static_cast<size_t>(k)] << column))
            return false;
    return true;
}

bool Board::Closed(int row, int column) const
{
    if (row < 0 || column < 0 || row >= _rows || column >= _columns) return false;
    return (_closed[static_cast<size_t>(row)] >> column) & 1u;
}

void Board::Close(int row, int column)
{
    if (row < 0 || column < 0 || row >= _rows || column >= _columns) return;
    _closed[static_cast<size_t>(row)] |= 1u << column;
}

bool Board::FitsAtOffset(const Piece& piece, int offsetX, int offsetY) const
{
    return FitsAt(piece, piece.minY + offsetY, piece.minX + offsetX);
}

bool Board::DropsAnywhere(const Piece& piece) const
{
    return Anywhere(piece, &Board::DropsAt);
}

bool Board::FitsAnywhere(const Piece& piece) const
{
    return Anywhere(piece, &Board::FitsAt);
}

bool Board::Anywhere(const Piece& piece, bool (Board::*at)(const Piece&, int, int) const) const
{
    if (piece.Empty()) return false;
    for (int r = 0; r + piece.height <= _rows; ++r)
        for (int c = 0; c + piece.width <= _columns; ++c)
            if ((this->*at)(piece, r, c)) return true;
    return false;
}

// Does not test for a fit: rows outside the grid are skipped and bits past the last column are cut
// off. The column is a shift count, so it must be 0 or more.
void Board::Place(const Piece& piece, int row, int column)
{
    for (int k = 0; k < piece.height; ++k)
        if (row + k >= 0 && row + k < _rows)
            _busy[static_cast<size_t>(row + k)] |=
                (piece.mask[static_cast<size_t>(k)] << column) & FullMask();
}

Board::Lines Board::FullLines() const
{
    Lines lines;
    // A grid without squares needs its own answer: without rows every column, and without columns
    // every row, would count as full below.
    if (_rows == 0 || _columns == 0) return lines;
    const uint32_t full = FullMask();
    uint32_t columns = full;
    for (int r = 0; r < _rows; ++r)
    {
        const uint32_t word = _busy[static_cast<size_t>(r)];
        if (word == full) lines.rows |= 1u << r;
        columns &= word;
    }
    lines.columns = columns;
    return lines;
}

// Works on a copy, so this board keeps its squares.
Board::Lines Board::LinesIf(const Piece& piece, int row, int column) const
{
    Board after = *this;
    after.Place(piece, row, column);
    return after.FullLines();
}

// Rows and columns must come from the same FullLines call, made before anything is cleared;
// clearing the rows first would break up the columns they cross.
void Board::Clear(const Lines& lines)
{
    for (int r = 0; r < _rows; ++r)
    {
        uint32_t& word = _busy[static_cast<size_t>(r)];
        word = (lines.rows >> r) & 1u ? 0u : word & ~lines.columns;
    }
}

bool Board::operator==(const Board& other) const
{
    if (_rows != other._rows || _columns != other._columns) return false;
    for (int r = 0; r < _rows; ++r)
        if (_busy[static_cast<size_t>(r)] != other._busy[static_cast<size_t>(r)]) return false;
    return true;
}
} // namespace Tessel::Scripts::Gameplay::Model
