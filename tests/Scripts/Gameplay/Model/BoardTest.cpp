// The rules' board: fits, the lines a drop completes and their clearing, on small drawn boards.
#include "Scripts/Gameplay/Model/Board.h"
#include "Scripts/Gameplay/Model/ComboRules.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Tessel::Scripts::Gameplay::Model;

namespace
{
// '#' filled, '.' free; one string a row.
Board Draw(const std::vector<std::string>& rows)
{
    // The width is taken from the first string, so later rows must be at least that long. The
    // check for an empty list keeps rows[0] from being read and gives a 0 x 0 board.
    Board board(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Columns(); ++c)
            board.Set(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#');
    return board;
}

// Layout positions of a piece drawn in the same way, at (dx, dy) inside its 5 x 5 layout.
Piece Shape(const std::vector<std::string>& rows, int dx = 0, int dy = 0)
{
    // x runs along a string and y down the list, so blocks are stored column first, while board
    // squares are addressed row first.
    std::vector<engine::Vector2Int> blocks;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                blocks.push_back({x + dx, y + dy});
    return Piece::FromBlocks(blocks);
}
} // namespace

TEST(ModelBoard, APieceSitsAtTheTopLeftOfItsBoundingBox)
{
    // The blocks land at (3, 1), (2, 2) and (3, 2) as x, y, so the box starts at (2, 1). Mask bits
    // count from the box's left edge, lowest bit first: the top row's only block is in its second
    // column, hence 0b10.
    const Piece piece = Shape({".#", "##"}, 2, 1);
    EXPECT_EQ(piece.width, 2);
    EXPECT_EQ(piece.height, 2);
    EXPECT_EQ(piece.minX, 2);
    EXPECT_EQ(piece.minY, 1);
    EXPECT_EQ(piece.mask[0], 0b10u);
    EXPECT_EQ(piece.mask[1], 0b11u);
    EXPECT_EQ(piece.Count(), 3);
    EXPECT_TRUE(Piece::FromBlocks({}).Empty());
}

TEST(ModelBoard, FitsOnlyOnFreeSquaresInsideTheGrid)
{
    const Board board = Draw({"#...", "..#.", "....", "...#"});
    const Piece corner = Shape({"##", "#."});
    struct Case
    {
        int row, column;
        bool fits;
        const char* why;
    } cases[] = {
        {0, 1, true, "free squares"},     {0, 0, false, "covers a filled square"},
        {1, 1, false, "over (1, 2)"},     {2, 2, true, "the hole of the corner is over nothing"},
        {3, 0, false, "below the grid"},  {0, 3, false, "right of the grid"},
        {-1, 0, false, "above the grid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.FitsAt(corner, c.row, c.column), c.fits) << c.why;
    // Layout offsets move the blocks' own positions, as a drop writes them.
    const Piece shifted = Shape({"##", "#."}, 1, 1);
    EXPECT_TRUE(board.FitsAtOffset(shifted, 0, -1)) << "blocks at rows 0-1, columns 1-2";
    // One step further left puts the first block on the filled square (0, 0). The offset is x
    // first, then y, unlike the row and column of FitsAt.
    EXPECT_FALSE(board.FitsAtOffset(shifted, -1, -1));
}

TEST(ModelBoard, FitsAnywhereFindsTheOnlyGapAndNothingOnAFullBoard)
{
    EXPECT_TRUE(Draw({"###", "#.#", "#.#"}).FitsAnywhere(Shape({"#", "#"})));
    // The single free square is one short of the two-block piece.
    EXPECT_FALSE(Draw({"###", "#.#", "###"}).FitsAnywhere(Shape({"#", "#"})));
    EXPECT_FALSE(Draw({"...", "...", "..."}).FitsAnywhere(Piece{})) << "an empty piece fits nowhere";
    EXPECT_FALSE(Board(0, 0).FitsAnywhere(Shape({"#"})));
}

TEST(ModelBoard, LinesAreTheFullRowsAndColumnsAndClearingEmptiesBoth)
{
    Board board = Draw({"####.", "#...#", "#...#", "#####"});
    const Piece dot = Shape({"#"});
    // The drop at (0, 4) completes row 0 and column 4. Row 3 and column 0 were full beforehand and
    // are reported as well, so the result covers the whole board after the drop.
    const Board::Lines lines = board.LinesIf(dot, 0, 4);
    EXPECT_EQ(lines.rows, 0b1001u) << "rows 0 and 3";
    EXPECT_EQ(lines.columns, 0b10001u) << "columns 0 and 4";
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_FALSE(board.FullLines().rows & 1u) << "asking does not place";

    board.Place(dot, 0, 4);
    // The lines are collected before any square is emptied. Clearing row 0 first and asking again
    // would lose columns 0 and 4, which share squares with it.
    board.Clear(board.FullLines());
    EXPECT_EQ(board, Draw({".....", ".....", ".....", "....."}));
    EXPECT_EQ(board.FilledCount(), 0);
}

TEST(ModelBoard, AThirtyTwoWideGridUsesEveryBit)
{
    // 32 columns fill a 32-bit mask completely. Shifting a 32-bit 1 by 32 is undefined in C++, so
    // a full-row mask cannot be built that way at this width.
    Board board(2, 32);
    for (int c = 0; c < 31; ++c)
        board.Set(0, c, true);
    EXPECT_FALSE(board.FullLines().Any());
    board.Place(Shape({"#"}), 0, 31);
    EXPECT_EQ(board.FullLines().rows, 1u);
    EXPECT_FALSE(board.FitsAt(Shape({"##"}), 1, 31)) << "no column 32";
}

TEST(ModelComboRules, TheComboGrowsWithClearsAndEndsAfterEnoughMisses)
{
    // Lines per placement, then combo, misses and points after it (10 a line, reset after 3 misses).
    struct Step
    {
        // A clearing move raises the combo by one however many lines it clears, and points are 10
        // x lines x combo: two lines at combo 2 give 40. The clear in the fourth step leaves the
        // miss count at 1, so two more misses reach the limit of 3 and set both counters to 0.
        int lines, combo, misses, points;
    } steps[] = {{1, 1, 0, 10}, {2, 2, 0, 40}, {0, 2, 1, 0}, {1, 3, 1, 30},
                 {0, 3, 2, 0},  {0, 0, 0, 0},  {1, 1, 0, 10}};
    int combo = 0, misses = 0;
    for (const Step& s : steps)
    {
        // The counters carry over from step to step, and points are computed after this call
        // because they use the raised combo.
        const bool ended = ComboRules::AfterPlacement(s.lines, 3, combo, misses);
        EXPECT_EQ(combo, s.combo);
        EXPECT_EQ(misses, s.misses);
        EXPECT_EQ(ended, s.lines == 0 && s.combo == 0);
        EXPECT_EQ(s.lines ? ComboRules::Points(10, s.lines, combo) : 0, s.points);
    }
    combo = 4;
    misses = 0;
    EXPECT_TRUE(ComboRules::AfterPlacement(0, 1, combo, misses)) << "a limit of 1 ends it at every miss";
    EXPECT_EQ(combo, 0);
}

TEST(ModelDealRules, DrawsFollowTheirRules)
{
    RuleRandom random(5);
    // Slot 0 random, slot 1 fitting, slot 2 random only after two fitting pieces.
    EXPECT_FALSE(DealRules::SlotMustFit(0, 3, 0));
    EXPECT_TRUE(DealRules::SlotMustFit(1, 3, 0));
    EXPECT_TRUE(DealRules::SlotMustFit(2, 3, 1));
    EXPECT_FALSE(DealRules::SlotMustFit(2, 3, 2));

    int last = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const std::vector<int> blocks = DealRules::BonusBlocks(5, 5, random);
        ASSERT_FALSE(blocks.empty());
        ASSERT_LE(blocks.size(), 2u);
        if (blocks.size() == 2)
        {
            // The difference is signed, so this also requires ascending order, which makes back()
            // the highest index drawn.
            EXPECT_GE(blocks[1] - blocks[0], 2) << "never neighbours in the list";
        }
        last = std::max(last, blocks.back());
        EXPECT_EQ(DealRules::BonusBlocks(4, 1, random).size(), 1u);
        const int color = DealRules::Color(6, random);
        ASSERT_GE(color, 1) << "never the neutral kind";
        ASSERT_LT(color, 6);
    }
    EXPECT_GT(last, 2) << "later blocks are chosen too";
    // With no chances to choose from, the result is -1, which must not be used as an index.
    EXPECT_EQ(DealRules::Weighted({}, random), -1);

    // Chances 1, 1, 2: the third about half the time.
    int third = 0;
    for (int i = 0; i < 4000; ++i)
        third += DealRules::Weighted({1, 1, 2}, random) == 2;
    // The expected share is 2 / (1 + 1 + 2) = 0.5. Over 4000 draws the standard deviation is about
    // 0.008, so a tolerance of 0.05 leaves ample room for chance.
    EXPECT_NEAR(third / 4000.0, 0.5, 0.05);
}
