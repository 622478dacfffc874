#pragma once
#include "Scripts/Gameplay/Model/Board.h"
#include "Scripts/Gameplay/Model/GameSetup.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/Gameplay/Model/TargetTally.h"
#include <memory>
#include <optional>
#include <vector>

namespace Tessel::Scripts::Gameplay::Model
{
// A whole game on the rules alone: the board as bits, the tray and its deals, the combo, the score and the
// targets, the loss and the win. It makes the same draws from its stream, in the same order, as the scene
// makes from the game's, so a game seeded alike deals alike.
class Game
{
public:
    struct TrayPiece
    {
        int layout = -1;
        int color = 0;
        // (entry of the piece's block list, bonus kind)
        std::vector<std::pair<int, int>> bonuses;
    };
    enum class Status
    {
        Playing,
        Won,
        Lost,
    };
    // What one placement did.
    struct Move
    {
        int slot = 0;
        int row = 0;
        int column = 0;
        Board::Lines lines;
        int points = 0;
        bool dealt = false;
    };

    Game(std::shared_ptr<const GameSetup> setup, uint64_t streamSeed);
    // A game seeded as the scene's stream is for a process seed (--seed N).
    static Game ForProcessSeed(std::shared_ptr<const GameSetup> setup, uint64_t processSeed);
    // The next game after this one, of the same setup or of `setup`, drawing on from where this one's stream
    // stands (a retried or next level in the scene deals on from the same stream).
    Game Next(std::shared_ptr<const GameSetup> setup = nullptr) const;
    // A position of a game under way (the hint asks the player for it): the board with its bonuses (one a
    // square, row by row, -1 for none), the tray (layouts from the setup), the counters; the setup's targets
    // as they stand now.
    static Game Position(std::shared_ptr<const GameSetup> setup, const Board& board, std::vector<int> bonus,
                         std::vector<std::optional<TrayPiece>> tray, int combo, int misses, int score);

    const GameSetup& Setup() const { return *_setup; }
    const Board& GetBoard() const { return _board; }
    const std::vector<std::optional<TrayPiece>>& Tray() const { return _tray; }
    const Piece& PieceOf(const TrayPiece& piece) const;
    // The bonus kind on a square, -1 for none.
    int BonusAt(int row, int column) const;
    // The tray piece of a slot fits there (row and column of its bounding box's top-left).
    bool CanPlace(int slot, int row, int column) const;
    // Places it (false, and nothing changes, when it does not fit or the game is over).
    bool Place(int slot, int row, int column);
    // The game ends when its countdown would run out before the next move.
    Status GetStatus() const { return _status; }
    bool Over() const { return _status != Status::Playing; }
    int Score() const { return _score; }
    int Combo() const { return _combo; }
    int Misses() const { return _misses; }
    int Moves() const { return _moves; }
    const std::vector<GameSetup::Target>& Targets() const { return _targets.Targets(); }
    const std::optional<Move>& LastMove() const { return _last; }
    // Every dealt piece so far, in slot order per deal.
    const std::vector<TrayPiece>& Dealt() const { return _dealt; }
    float SecondsLeft() const;
    // Every running target is met.
    bool TargetsMet() const;
    // Some tray piece can be dropped somewhere (the game is lost when none can).
    bool AnyFits() const;

private:
    Game(std::shared_ptr<const GameSetup> setup, RuleRandom random);
    void Load();
    void FirstDeal();
    void Refill();
    std::optional<TrayPiece> MakeRandom();
    std::optional<TrayPiece> MakeFitting();
    void FinishPiece(TrayPiece& piece, bool colourFirst);
    void AddBonus(TrayPiece& piece);
    int DrawColor();
    std::vector<int> Eligible() const;
    int Square(int row, int column) const { return row * _board.Columns() + column; }
    void Judge();
    // The setup's targets as a level starts.
    TargetTally Tally() const;

    std::shared_ptr<const GameSetup> _setup;
    RuleRandom _random;
    Board _board;
    std::vector<int> _bonus;
    std::vector<std::optional<TrayPiece>> _tray;
    std::vector<TrayPiece> _dealt;
    TargetTally _targets;
    std::optional<Move> _last;
    Status _status = Status::Playing;
    int _score = 0;
    int _combo = 0;
    int _misses = 0;
    int _moves = 0;
    bool _oneColor = false;
};
} // namespace Tessel::Scripts::Gameplay::Model
