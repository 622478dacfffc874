#pragma once
#include "Scripts/Gameplay/Model/Piece.h"
#include <array>
#include <cstdint>

namespace Tessel::Scripts::Gameplay::Model
{
// Which squares of the grid hold a block, one word per row (bit j is column j). Only filled squares stop a
// piece in the fit tests: a disabled square is free like any other. A disabled square is closed, though:
// nothing can be dropped on it, so a drop a player can make covers none (DropsAt).
class Board
{
public:
    static constexpr int kMaxSide = 32;

    // Full rows and full columns, one bit each.
    struct Lines
    {
        uint32_t rows = 0;
        uint32_t columns = 0;
        int Count() const;
        bool Any() const { return rows != 0 || columns != 0; }
    };

    // Set bits of a word, inline: without a popcount instruction in the target the library call is the
    // bot's hottest spot.
    static constexpr int CountBits(uint32_t x)
    {
        x = x - ((x >> 1) & 0x55555555u);
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
    }

    Board() = default;
    // Sizes are clamped to 0 .. kMaxSide.
    Board(int rows, int columns);

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    bool Busy(int row, int column) const;
    void Set(int row, int column, bool busy);
    bool Closed(int row, int column) const;
    void Close(int row, int column);
    uint32_t Row(int row) const { return _busy[static_cast<size_t>(row)]; }
    int FilledCount() const;

    // The piece's bounding box with its top-left corner on (row, column).
    bool FitsAt(const Piece& piece, int row, int column) const;
    // The blocks' layout positions moved by the offset, as the drop writes them.
    bool FitsAtOffset(const Piece& piece, int offsetX, int offsetY) const;
    // Fits there and covers no closed square: a drop a player can make.
    bool DropsAt(const Piece& piece, int row, int column) const;
    // Somewhere on the grid; an empty piece fits nowhere.
    bool FitsAnywhere(const Piece& piece) const;
    // A drop can be made somewhere: what the loss check asks, since a piece that fits only over closed
    // squares can never be placed.
    bool DropsAnywhere(const Piece& piece) const;
    // Fills the piece's squares (the caller has made sure it fits).
    void Place(const Piece& piece, int row, int column);
    Lines FullLines() const;
    // The lines that placing the piece there would complete.
    Lines LinesIf(const Piece& piece, int row, int column) const;
    void Clear(const Lines& lines);

    // The same squares held (closed ones aside).
    bool operator==(const Board& other) const;

private:
    bool Anywhere(const Piece& piece, bool (Board::*at)(const Piece&, int, int) const) const;
    uint32_t FullMask() const { return _columns >= 32 ? ~0u : (1u << _columns) - 1u; }

    std::array<uint32_t, kMaxSide> _busy{};
    std::array<uint32_t, kMaxSide> _closed{};
    int _rows = 0;
    int _columns = 0;
};
} // namespace Tessel::Scripts::Gameplay::Model
