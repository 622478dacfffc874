// A whole game on the rules alone: its deals repeat by seed and keep their fitting promise, bonuses are
// dealt and collected, and the game ends by a loss, a win or the countdown.
#include "Scripts/Gameplay/Model/Game.h"
#include "Scripts/Gameplay/Model/Bot.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Tessel::Scripts::Gameplay::Model;
using Tessel::Scripts::Enums::EGameMode;

namespace
{
// Turns a drawing into a piece: '#' marks a block, any other character a gap, with x counted along
// a row and y down the rows. The drawing {"##", "#."} gives the blocks (0, 0), (1, 0) and (0, 1).
Piece Shape(const std::vector<std::string>& rows)
{
    std::vector<engine::Vector2Int> blocks;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') blocks.push_back({x, y});
    return Piece::FromBlocks(blocks);
}

GameSetup::Layout Layout(const std::string& name, const std::vector<std::string>& rows, float chance = 1)
{
    GameSetup::Layout layout;
    layout.name = name;
    layout.piece = Shape(rows);
    layout.chance = chance;
    return layout;
}

// Starts with no square filled or carrying a bonus. Both flag lists hold one entry per square, so
// their length must follow the board's rows times columns. Mode, targets and countdown are left to
// the tests, which set them before constructing the Game.
std::shared_ptr<GameSetup> MakeSetup(int rows, int columns, std::vector<GameSetup::Layout> layouts)
{
    auto setup = std::make_shared<GameSetup>();
    setup->start = Board(rows, columns);
    setup->filledFlags.assign(static_cast<size_t>(rows * columns), false);
    setup->bonusFlags.assign(static_cast<size_t>(rows * columns), false);
    setup->colorKinds = 6;
    setup->layouts = std::move(layouts);
    return setup;
}

std::shared_ptr<GameSetup> EightByEight()
{
    return MakeSetup(8, 8,
                     {Layout("dot", {"#"}, 0.6f), Layout("bar2", {"##"}), Layout("bar3", {"###"}),
                      Layout("column3", {"#", "#", "#"}), Layout("square", {"##", "##"}),
                      Layout("corner", {"##", "#."}), Layout("bar5", {"#####"}, 0.5f),
                      Layout("block3", {"###", "###", "###"}, 0.35f)});
}

std::vector<int> Layouts(const Game& game)
{
    std::vector<int> out;
    for (const Game::TrayPiece& p : game.Dealt())
        out.push_back(p.layout);
    return out;
}
} // namespace

TEST(ModelGame, TheSameSeedDealsTheSameGameAndAnotherSeedAnother)
{
    const auto setup = EightByEight();
    Game a(setup, 3), b(setup, 3), c(setup, 4);
    // Only the choices for a are computed; b repeats them, and since equal seeds give equal trays
    // each drop must be accepted there too. c makes no move at all.
    for (int move = 0; move < 30 && !a.Over(); ++move)
    {
        const auto choice = Bot::Greedy(a);
        ASSERT_TRUE(choice);
        ASSERT_TRUE(a.Place(choice->slot, choice->row, choice->column));
        ASSERT_TRUE(b.Place(choice->slot, choice->row, choice->column));
    }
    EXPECT_EQ(Layouts(a), Layouts(b));
    EXPECT_EQ(a.GetBoard(), b.GetBoard());
    EXPECT_EQ(a.Score(), b.Score());
    // c still holds its first deal, so it is compared with a new game of seed 3 rather than with
    // a, which has been dealt further pieces by now.
    EXPECT_NE(Layouts(Game(setup, 3)), Layouts(c));
}

TEST(ModelGame, TheTrayRefillsOnceEmptyAndItsSecondPieceFitsTheBoardAsDropped)
{
    const auto setup = EightByEight();
    for (uint64_t seed = 0; seed < 40; ++seed)
    {
        Game game(setup, seed);
        for (const auto& slot : game.Tray())
            ASSERT_TRUE(slot && game.GetBoard().FitsAnywhere(game.PieceOf(*slot))) << "a first deal fits";
        while (!game.Over())
        {
            const auto choice = Bot::Greedy(game);
            ASSERT_TRUE(choice);
            // Counted before the drop, because a count of 1 means this drop empties the tray and
            // must bring the refill.
            const int piecesBefore = static_cast<int>(std::count_if(
                game.Tray().begin(), game.Tray().end(), [](const auto& p) { return p.has_value(); }));
            // The board the refill sees: the drop made, its lines still full.
            Board dropped = game.GetBoard();
            // The copy gets the same drop by hand, as Game::Place also clears the full lines and
            // its board afterwards may have more room than the deal could count on.
            dropped.Place(game.PieceOf(*game.Tray()[static_cast<size_t>(choice->slot)]), choice->row,
                          choice->column);
            ASSERT_TRUE(game.Place(choice->slot, choice->row, choice->column));
            ASSERT_EQ(game.LastMove()->dealt, piecesBefore == 1) << "a refill only once the tray is empty";
            if (game.LastMove()->dealt && game.Tray()[1])
            {
                EXPECT_TRUE(dropped.FitsAnywhere(game.PieceOf(*game.Tray()[1])))
                    << "slot 1 always gets a piece that fits (seed " << seed << ")";
            }
        }
        EXPECT_EQ(game.GetStatus(), Game::Status::Lost) << "Classic only ends by a loss";
        EXPECT_FALSE(game.AnyFits());
    }
}

TEST(ModelGame, ABoardWhereNothingFitsIsLostAtOnce)
{
    // A bar of three is longer than either side of the 2 x 2 board, so the only layout can never
    // fit and the game is over from its construction.
    Game game(MakeSetup(2, 2, {Layout("bar3", {"###"})}), 1);
    ASSERT_TRUE(game.Tray()[0]) << "with no fitting layout the deal falls back to a random one";
    EXPECT_EQ(game.GetStatus(), Game::Status::Lost);
    EXPECT_FALSE(game.Place(0, 0, 0));
}

TEST(ModelGame, ADisabledSquareTakesNoDropAndAPieceThatFitsOnlyOverOneLoses)
{
    // A 1 x 3 board, its middle disabled: a bar of two fits over it by the fit test, yet cannot be dropped.
    auto setup = MakeSetup(1, 3, {Layout("bar2", {"##"})});
    setup->start.Close(0, 1);
    Game game(setup, 1);
    ASSERT_TRUE(game.Tray()[0]);
    EXPECT_TRUE(game.GetBoard().FitsAnywhere(game.PieceOf(*game.Tray()[0])));
    // A bar of two has only two places in three columns, starting at 0 or 1, and both cover the
    // disabled middle.
    EXPECT_FALSE(game.CanPlace(0, 0, 0));
    EXPECT_FALSE(game.CanPlace(0, 0, 1));
    EXPECT_FALSE(Bot::Greedy(game)) << "the player has no drop to make";
    EXPECT_EQ(game.GetStatus(), Game::Status::Lost) << "a game nobody can go on with is lost, not stuck";

    // A dot beside it can be dropped: the game goes on.
    auto open = MakeSetup(1, 3, {Layout("dot", {"#"})});
    open->start.Close(0, 1);
    Game dots(open, 1);
    EXPECT_EQ(dots.GetStatus(), Game::Status::Playing);
    EXPECT_FALSE(dots.CanPlace(0, 0, 1));
    EXPECT_TRUE(dots.Place(0, 0, 2));
}

TEST(ModelGame, BonusesAreDealtAsStillWantedAndACrossingCountsTwice)
{
    auto setup = MakeSetup(2, 2, {Layout("dot", {"#"})});
    setup->mode = EGameMode::Adventure;
    setup->levelNumber = 1;
    setup->bonusKinds = {"Bonus/Heart"};
    // Four bonuses of kind 0 are wanted; the second entry wants none and must be left out of the
    // running targets.
    setup->targets = {{0, 4}, {0, 0}};
    Game game(setup, 9);
    ASSERT_EQ(game.Targets().size(), 1u) << "a target of 0 does not run";
    // Four wanted and none about: every dot carries one.
    for (const auto& slot : game.Tray())
        ASSERT_EQ(slot->bonuses.size(), 1u);
    // The two dots go on opposite corners, (1, 0) and (0, 1), so no row or column is full yet and
    // both bonuses stay on the board.
    ASSERT_TRUE(game.Place(2, 1, 0));
    ASSERT_TRUE(game.Place(1, 0, 1));
    EXPECT_EQ(game.BonusAt(0, 1), 0);
    EXPECT_FALSE(game.LastMove()->lines.Any());
    // Row 0 and column 0 meet on the last dot: its bonus counts for each line, three bonuses make four.
    ASSERT_TRUE(game.Place(0, 0, 0));
    EXPECT_EQ(game.LastMove()->lines.Count(), 2);
    EXPECT_TRUE(game.LastMove()->dealt);
    // Row 0 collects the bonuses at (0, 0) and (0, 1), column 0 those at (0, 0) and (1, 0): 2 + 2
    // = 4, which takes the target from 4 to 0.
    EXPECT_EQ(game.Targets()[0].amount, 0);
    EXPECT_EQ(game.GetStatus(), Game::Status::Won);
    EXPECT_EQ(game.Score(), 20);
    EXPECT_EQ(game.BonusAt(0, 1), -1) << "a cleared square loses its bonus";
    // The refill came at the drop, before the clearing: three bonuses on the board, one more still wanted.
    EXPECT_EQ(game.Tray()[0]->bonuses.size(), 1u);
    EXPECT_TRUE(game.Tray()[1]->bonuses.empty());
    EXPECT_TRUE(game.Tray()[2]->bonuses.empty());
}

TEST(ModelGame, AScoreTargetCountsOnlyWhereItsPanelShowsIt)
{
    for (const bool counts : {true, false})
    {
        auto setup = MakeSetup(1, 1, {Layout("dot", {"#"})});
        setup->mode = EGameMode::Adventure;
        setup->levelNumber = 1;
        setup->targets = {{GameSetup::Target::kScoreTarget, 30}};
        setup->scoreTargetCounts = counts;
        Game game(setup, 2);
        // Every dot fills and clears the one square: 20 points (row and column) times the combo.
        ASSERT_TRUE(game.Place(0, 0, 0));
        // The first drop gives 20 x 1, still short of 30, so the second is accepted; it adds 20 x
        // 2 and the total of 60 passes the target. Whether that wins depends on scoreTargetCounts
        // alone.
        ASSERT_TRUE(game.Place(1, 0, 0));
        EXPECT_EQ(game.Score(), 60);
        EXPECT_EQ(game.GetStatus(), counts ? Game::Status::Won : Game::Status::Playing) << counts;
    }
}

TEST(ModelGame, TheCountdownEndsTheGameAfterItsMoves)
{
    auto setup = MakeSetup(1, 1, {Layout("dot", {"#"})});
    setup->mode = EGameMode::Timed;
    setup->countdownSeconds = 10;
    setup->secondsPerMove = 2;
    Game game(setup, 1);
    int moves = 0;
    // Ten seconds at two per move last for 5 moves: three from the first tray and two from the
    // second. The limit of 100 keeps the test from looping forever should the countdown fail to
    // end the game.
    while (!game.Over() && moves < 100)
        for (int slot = 0; slot < 3 && !game.Over(); ++slot)
            moves += game.Place(slot, 0, 0);
    EXPECT_EQ(game.Moves(), 5);
    EXPECT_EQ(game.GetStatus(), Game::Status::Lost) << "a Timed game has no targets to win by";
}

TEST(ModelBot, BothPlayersTakeTheClearingDrop)
{
    auto setup = MakeSetup(3, 3, {Layout("dot", {"#"})});
    // The filled squares are given twice, as flags listed row by row and on the start board, and
    // the two must agree. With (0, 0) and (0, 1) filled, a dot on (0, 2) completes row 0, and no
    // other single dot completes a line.
    setup->filledFlags = {true, true, false, false, false, false, false, false, false};
    setup->start.Set(0, 0, true);
    setup->start.Set(0, 1, true);
    const Game game(setup, 1);
    for (const auto& choice : {Bot::Greedy(game), Bot::LookAhead(game)})
    {
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->row, 0);
        EXPECT_EQ(choice->column, 2);
    }
}
