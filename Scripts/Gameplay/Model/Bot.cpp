/*
 * Picks the next drop for a game by giving each possible one a number: what it earns in lines and
 * collected bonuses, plus a rating of the board it leaves. Greedy compares single drops; LookAhead
 * also plays out the rest of the tray through Search, following only the best few drops of a piece
 * at each step. Both work on copies of the board, so the game passed in is not changed, and both
 * rate boards with Evaluate, which keeps their values on one scale.
 */
#include "Scripts/Gameplay/Model/Bot.h"
#include <algorithm>
#include <array>
#include <climits>

namespace Tessel::Scripts::Gameplay::Model
{
namespace
{
constexpr int kLineValue = 100;
constexpr int kBonusValue = 250;
constexpr int kHoleCost = 40;
// A hole also has four filled sides, so it costs 40 + 4 * 3 = 52 in all.
constexpr int kEdgeCost = 3;
constexpr int kStuckCost = 100000;

using Bits = std::array<uint32_t, Board::kMaxSide>;

// A board between drops of one turn: its squares, and where the still wanted bonuses lie.
struct State
{
    Board board;
    Bits wanted{};
    int combo = 0;
};

uint32_t FullMask(int columns)
{
    // A shift by the full 32 bits of the word is undefined in C++, hence the separate case.
    return columns >= 32 ? ~0u : (1u << columns) - 1u;
}

// What a drop does to a state: the state after it and the value of the drop alone.
struct Drop
{
    State after;
    int gain = 0;
    int slot = 0;
    int row = 0;
    int column = 0;
};

Drop Apply(const State& state, const Piece& piece, const std::vector<std::pair<int, int>>& bonuses,
           bool bonusWanted, int slot, int row, int column)
{
    Drop drop;
    drop.slot = slot;
    drop.row = row;
    drop.column = column;
    drop.after = state;
    Board& board = drop.after.board;
    board.Place(piece, row, column);
    if (bonusWanted)
        for (const auto& [block, kind] : bonuses)
        {
            // Turns the block's layout position into a grid square: with minX 1, a block at x 2
            // dropped at column 4 lands in column 5. Marking it before the lines are counted lets
            // this same drop collect it.
            const engine::Vector2Int p = piece.blocks[static_cast<size_t>(block)];
            drop.after.wanted[static_cast<size_t>(row + p.y - piece.minY)] |= 1u
                                                                              << (column + p.x - piece.minX);
        }
    const Board::Lines lines = board.FullLines();
    const int count = lines.Count();
    if (count > 0)
    {
        // Raised before the gain is worked out, so a first clear at combo 0 already counts once:
        // two lines then give 100 * 2 * 1 = 200. A drop without a line leaves the combo as it was.
        ++drop.after.combo;
        int collected = 0;
        for (int r = 0; r < board.Rows(); ++r)
        {
            uint32_t& w = drop.after.wanted[static_cast<size_t>(r)];
            if (!w) continue;
            if ((lines.rows >> r) & 1u)
            {
                collected += Board::CountBits(w);
                collected += Board::CountBits(w & lines.columns); // a crossing counts for both lines
                w = 0;
            }
            else
            {
                collected += Board::CountBits(w & lines.columns);
                w &= ~lines.columns;
            }
        }
        board.Clear(lines);
        drop.gain = kLineValue * count * drop.after.combo + kBonusValue * collected;
    }
    return drop;
}

bool WantsBonuses(const Game& game)
{
    for (const GameSetup::Target& t : game.Targets())
        if (t.kind >= 0 && t.amount > 0) return true;
    return false;
}

State StateOf(const Game& game)
{
    State state;
    state.board = game.GetBoard();
    state.combo = game.Combo();
    std::vector<int> needed;
    for (const GameSetup::Target& t : game.Targets())
        if (t.kind >= 0 && t.amount > 0) needed.push_back(t.kind);
    for (int r = 0; r < state.board.Rows(); ++r)
        for (int c = 0; c < state.board.Columns(); ++c)
            if (const int kind = game.BonusAt(r, c);
                kind >= 0 && std::find(needed.begin(), needed.end(), kind) != needed.end())
                state.wanted[static_cast<size_t>(r)] |= 1u << c;
    return state;
}

// Every drop of one piece, best first by its own gain and the board it leaves.
std::vector<Drop> DropsOf(const State& state, const Piece& piece,
                          const std::vector<std::pair<int, int>>& bonuses, bool bonusWanted, int slot)
{
    // The list is in scan order, row by row; ranking is left to Search::Keep.
    std::vector<Drop> drops;
    const Board& board = state.board;
    for (int r = 0; r + piece.height <= board.Rows(); ++r)
        for (int c = 0; c + piece.width <= board.Columns(); ++c)
            if (board.DropsAt(piece, r, c))
                drops.push_back(Apply(state, piece, bonuses, bonusWanted, slot, r, c));
    return drops;
}

// Tries the tray's pieces in each order, depth first. With three pieces and a beam of 4 that is at
// most 12 * 8 * 4 = 384 finished boards, so the beam decides the cost.
struct Search
{
    const Game& game;
    bool bonusWanted;
    int beam;

    // The best value reachable from `state` with the pieces of `left` (slot numbers) still to drop.
    int Best(const State& state, std::vector<int>& left) const
    {
        if (left.empty()) return Bot::Evaluate(state.board);
        // Marks that no piece could be dropped. It never leaves this method, so callers can add a
        // gain to the result without overflow.
        int best = INT_MIN;
        for (size_t i = 0; i < left.size(); ++i)
        {
            const int slot = left[i];
            const Game::TrayPiece& tp = *game.Tray()[static_cast<size_t>(slot)];
            std::vector<Drop> drops = DropsOf(state, game.PieceOf(tp), tp.bonuses, bonusWanted, slot);
            // A piece without a place now is tried again deeper down, since another piece's
            // cleared line may make room for it.
            if (drops.empty()) continue;
            Keep(drops);
            // The shared list loses this slot for the recursion and gets it back at the same
            // index, so the loop and the caller find it unchanged.
            left.erase(left.begin() + static_cast<long>(i));
            for (const Drop& d : drops)
                best = std::max(best, d.gain + Best(d.after, left));
            left.insert(left.begin() + static_cast<long>(i), slot);
        }
        // No piece of the rest can be dropped: the turn is stuck with all of them.
        if (best == INT_MIN) return Bot::Evaluate(state.board) - kStuckCost * static_cast<int>(left.size());
        return best;
    }

    void Keep(std::vector<Drop>& drops) const
    {
        const auto value = [](const Drop& d) { return d.gain + Bot::Evaluate(d.after.board); };
        if (static_cast<int>(drops.size()) > beam)
        {
            // Only the kept drops are put in order. The rest are cut before the deeper search sees
            // them, even if they would have paid off later in the turn.
            std::partial_sort(drops.begin(), drops.begin() + beam, drops.end(),
                              [&](const Drop& a, const Drop& b) { return value(a) > value(b); });
            drops.resize(static_cast<size_t>(beam));
        }
    }
};
} // namespace

// The result is 0 at best and falls with each hole and each side between filled and empty. A
// single row 0b0101 of four columns has two holes and eight such sides, so it scores -80 - 24 =
// -104.
int Bot::Evaluate(const Board& board)
{
    const int rows = board.Rows();
    const int columns = board.Columns();
    // Also keeps the shift for rightEdge from going to -1.
    if (rows == 0 || columns == 0) return 0;
    const uint32_t full = FullMask(columns);
    const uint32_t leftEdge = 1u;
    const uint32_t rightEdge = 1u << (columns - 1);
    int holes = 0;
    int edges = 0;
    for (int r = 0; r < rows; ++r)
    {
        const uint32_t w = board.Row(r);
        const uint32_t up = r > 0 ? board.Row(r - 1) : full;
        const uint32_t down = r + 1 < rows ? board.Row(r + 1) : full;
        const uint32_t empty = ~w & full;
        // Filled-or-wall on each side of every square.
        const uint32_t left = ((w << 1) | leftEdge) & full;
        const uint32_t right = ((w >> 1) | rightEdge) & full;
        holes += Board::CountBits(empty & left & right & up & down);
        // Sides between a filled square and an empty one (walls count as filled).
        edges += Board::CountBits(empty & left) + Board::CountBits(empty & right);
        edges += Board::CountBits(empty & up) + Board::CountBits(empty & down);
    }
    return -kHoleCost * holes - kEdgeCost * edges;
}

// Looks one drop ahead over all tray pieces. Ties keep the first one found: lowest slot, then row,
// then column. Nothing is returned when the game is over or no piece can be dropped.
std::optional<Bot::Choice> Bot::Greedy(const Game& game)
{
    if (game.Over()) return std::nullopt;
    const bool bonusWanted = WantsBonuses(game);
    // Without wanted bonuses a drop is judged on its board alone, worked out in place: the fast path that
    // whole games of the endless modes run on.
    const State state = bonusWanted ? StateOf(game) : State{game.GetBoard(), {}, game.Combo()};
    std::optional<Choice> best;
    int bestValue = INT_MIN;
    for (int slot = 0; slot < static_cast<int>(game.Tray().size()); ++slot)
    {
        const auto& tp = game.Tray()[static_cast<size_t>(slot)];
        if (!tp) continue;
        const Piece& piece = game.PieceOf(*tp);
        const Board& board = state.board;
        for (int r = 0; r + piece.height <= board.Rows(); ++r)
            for (int c = 0; c + piece.width <= board.Columns(); ++c)
            {
                if (!board.DropsAt(piece, r, c)) continue;
                int value;
                if (bonusWanted)
                {
                    const Drop d = Apply(state, piece, tp->bonuses, true, slot, r, c);
                    value = d.gain + Evaluate(d.after.board);
                }
                else
                {
                    Board after = board;
                    after.Place(piece, r, c);
                    const Board::Lines lines = after.FullLines();
                    const int count = lines.Count();
                    after.Clear(lines);
                    // Same sum as in Apply without the bonuses: one line at combo 1 gives 100 * 1
                    // * 2 = 200.
                    value = kLineValue * count * (state.combo + (count > 0)) + Evaluate(after);
                }
                if (value > bestValue)
                {
                    bestValue = value;
                    best = Choice{slot, r, c};
                }
            }
    }
    return best;
}

// Returns just the first drop of the best sequence found, so the next drop takes a new call. A
// beam below 1 is raised to 1, as 0 would leave no drops to follow.
std::optional<Bot::Choice> Bot::LookAhead(const Game& game, int beam)
{
    if (game.Over()) return std::nullopt;
    const State state = StateOf(game);
    const Search search{game, WantsBonuses(game), std::max(1, beam)};
    std::vector<int> left;
    for (int slot = 0; slot < static_cast<int>(game.Tray().size()); ++slot)
        if (game.Tray()[static_cast<size_t>(slot)]) left.push_back(slot);
    std::optional<Choice> best;
    int bestValue = INT_MIN;
    for (size_t i = 0; i < left.size(); ++i)
    {
        const int slot = left[i];
        const Game::TrayPiece& tp = *game.Tray()[static_cast<size_t>(slot)];
        std::vector<Drop> drops = DropsOf(state, game.PieceOf(tp), tp.bonuses, search.bonusWanted, slot);
        if (drops.empty()) continue;
        search.Keep(drops);
        // Each first piece gets its own list, because Best edits the one it is given while it
        // runs.
        std::vector<int> rest = left;
        rest.erase(rest.begin() + static_cast<long>(i));
        for (const Drop& d : drops)
            if (const int value = d.gain + search.Best(d.after, rest); value > bestValue)
            {
                bestValue = value;
                best = Choice{d.slot, d.row, d.column};
            }
    }
    return best;
}

std::optional<Bot::Choice> Bot::Choose(const Game& game, Kind kind)
{
    return kind == Kind::Greedy ? Greedy(game) : LookAhead(game);
}
} // namespace Tessel::Scripts::Gameplay::Model
