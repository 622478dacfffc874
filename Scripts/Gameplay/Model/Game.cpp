/*
 * Simulates a game from the first deal to its end. Construction loads the board and deals. After
 * that Place drives everything: it puts the piece down, refills an empty tray, clears lines,
 * scores and then judges the result. All draws come from one stream held by the game, so adding,
 * dropping or reordering a draw changes every later deal. The setup is shared and only read, while
 * the board, bonuses, tray and targets belong to the game.
 */
#include "Scripts/Gameplay/Model/Game.h"
#include "Scripts/Gameplay/Model/ComboRules.h"
#include "Scripts/Gameplay/Model/DealRules.h"
#include "Scripts/Gameplay/Model/SpawnGate.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay::Model
{
using Enums::EGameMode;

Game::Game(std::shared_ptr<const GameSetup> setup, uint64_t streamSeed)
    : _setup(std::move(setup)), _random(streamSeed)
{
    Load();
}

Game::Game(std::shared_ptr<const GameSetup> setup, RuleRandom random)
    : _setup(std::move(setup)), _random(random)
{
}

// Skips Load, so nothing is drawn or dealt and the given board and tray stand as passed. Bonuses
// missing at the end of the list are filled with -1.
Game Game::Position(std::shared_ptr<const GameSetup> setup, const Board& board, std::vector<int> bonus,
                    std::vector<std::optional<TrayPiece>> tray, int combo, int misses, int score)
{
    Game game(std::move(setup), RuleRandom(0));
    game._board = board;
    bonus.resize(static_cast<size_t>(board.Rows() * board.Columns()), -1);
    game._bonus = std::move(bonus);
    game._tray = std::move(tray);
    game._combo = combo;
    game._misses = misses;
    game._score = score;
    game._targets = game.Tally();
    game._oneColor = game._setup->singleColor;
    if (!game.AnyFits()) game._status = Status::Lost;
    return game;
}

Game Game::Next(std::shared_ptr<const GameSetup> setup) const
{
    // The stream is copied, so this game is left as it is; score, combo and counters start afresh.
    Game next(setup ? std::move(setup) : _setup, _random);
    next.Load();
    return next;
}

Game Game::ForProcessSeed(std::shared_ptr<const GameSetup> setup, uint64_t processSeed)
{
    return Game(std::move(setup), RuleRandom::StreamSeed(processSeed));
}

const Piece& Game::PieceOf(const TrayPiece& piece) const
{
    // The layout must be a valid index into the setup's layouts; the default -1 is not.
    return _setup->layouts[static_cast<size_t>(piece.layout)].piece;
}

int Game::BonusAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= _board.Rows() || column >= _board.Columns()) return -1;
    return _bonus[static_cast<size_t>(Square(row, column))];
}

// The level load as the scene runs it: the one colour, the board and its bonuses, then the first deal.
void Game::Load()
{
    const GameSetup& s = *_setup;
    _oneColor = s.singleColor;
    // The drawn value isn't kept, but the draw moves the stream on, and without it everything
    // after would differ.
    if (_oneColor) _random.Range(1, s.colorKinds);
    _board = Board(s.start.Rows(), s.start.Columns());
    _bonus.assign(static_cast<size_t>(_board.Rows() * _board.Columns()), -1);
    std::vector<int> wanted;
    // A kind that appears in two running targets is listed twice and is twice as likely to be
    // drawn.
    for (const GameSetup::Target& t : s.targets)
        if (t.amount > 0 && t.kind >= 0) wanted.push_back(t.kind);
    // Must come before the first deal, which asks the targets whether pieces should carry bonuses.
    _targets = Tally();
    for (int r = 0; r < _board.Rows(); ++r)
        for (int c = 0; c < _board.Columns(); ++c)
        {
            // Squares are numbered row by row: row 2, column 3 on an 8-wide board is 19. The flag
            // lists may be shorter than the board; squares beyond them get no flag.
            const size_t i = static_cast<size_t>(Square(r, c));
            if (i < s.filledFlags.size() && s.filledFlags[i]) _board.Set(r, c, true);
            if (s.start.Closed(r, c)) _board.Close(r, c);
            // One draw per flagged square, so the row-by-row loop order is part of the result.
            if (i < s.bonusFlags.size() && s.bonusFlags[i] && !wanted.empty())
                _bonus[i] = wanted[static_cast<size_t>(_random.Range(0, static_cast<int>(wanted.size())))];
        }
    _tray.assign(static_cast<size_t>(std::max(0, s.slots)), std::nullopt);
    FirstDeal();
    if (!AnyFits()) _status = Status::Lost;
}

std::vector<int> Game::Eligible() const
{
    SpawnGate gate;
    gate.mode = _setup->mode;
    // Adventure gates layouts by level and passes score 0; the other modes gate by the current
    // score and pass level 0.
    gate.level = _setup->mode == EGameMode::Adventure ? _setup->levelNumber : 0;
    gate.score = _setup->mode == EGameMode::Adventure ? 0 : _score;
    std::vector<int> out;
    for (size_t i = 0; i < _setup->layouts.size(); ++i)
    {
        const GameSetup::Layout& layout = _setup->layouts[i];
        if (gate.Admits(layout.spawnFromLevel, layout.scoreForSpawn)) out.push_back(static_cast<int>(i));
    }
    return out;
}

int Game::DrawColor()
{
    // In a one-colour game no number is drawn at all.
    return _oneColor ? 0 : DealRules::Color(_setup->colorKinds, _random);
}

std::optional<Game::TrayPiece> Game::MakeRandom()
{
    const std::vector<int> eligible = Eligible();
    std::vector<float> chances;
    chances.reserve(eligible.size());
    for (int i : eligible)
        chances.push_back(_setup->layouts[static_cast<size_t>(i)].chance);
    const int pick = DealRules::Weighted(chances, _random);
    if (pick < 0) return std::nullopt;
    TrayPiece piece;
    // The pick indexes the eligible list, not the layouts: with 0, 4 and 7 eligible, pick 1 means
    // layout 4.
    piece.layout = eligible[static_cast<size_t>(pick)];
    FinishPiece(piece, false);
    return piece;
}

std::optional<Game::TrayPiece> Game::MakeFitting()
{
    // Among the layouts that fit, each is equally likely; their chances play no part here. When
    // none fits, nothing is drawn and the caller gets no piece.
    std::vector<int> candidates;
    for (int i : Eligible())
        if (_board.FitsAnywhere(_setup->layouts[static_cast<size_t>(i)].piece)) candidates.push_back(i);
    if (candidates.empty()) return std::nullopt;
    TrayPiece piece;
    piece.layout =
        candidates[static_cast<size_t>(DealRules::Uniform(static_cast<int>(candidates.size()), _random))];
    FinishPiece(piece, true);
    return piece;
}

// A random piece is given its bonus before its colour, a fitting one after: the draws follow suit.
void Game::FinishPiece(TrayPiece& piece, bool colourFirst)
{
    const bool bonusTarget = _targets.WantsBonuses();
    if (colourFirst) piece.color = DrawColor();
    if (bonusTarget) AddBonus(piece);
    if (!colourFirst) piece.color = DrawColor();
}

// Picks one kind still short of its target and puts it on one or more blocks of the piece. With 3
// wanted and 2 already on the board, 1 remains, so the piece carries at most one of that kind.
void Game::AddBonus(TrayPiece& piece)
{
    // Kind -> bonuses still to offer, in order of first appearance; what the board and the tray already
    // carry is not offered again.
    std::vector<std::pair<int, int>> remaining;
    const auto find = [&](int kind) {
        return std::find_if(remaining.begin(), remaining.end(),
                            [&](const auto& e) { return e.first == kind; });
    };
    for (const GameSetup::Target& t : _targets.Targets())
    {
        if (t.kind < 0) continue;
        // A kind listed again keeps its place in the order but takes the later amount.
        if (auto it = find(t.kind); it != remaining.end())
            it->second = t.amount;
        else
            remaining.emplace_back(t.kind, t.amount);
    }
    std::erase_if(remaining, [](const auto& e) { return e.second <= 0; });
    const auto offered = [&](int kind)
    {
        // A kind leaves the list once its amount is used up, and further bonuses of it are then
        // ignored.
        if (auto it = find(kind); it != remaining.end() && --it->second <= 0) remaining.erase(it);
    };
    for (int kind : _bonus)
        if (kind >= 0) offered(kind);
    // Slots filled earlier in the same deal count too, because each piece is stored before the
    // next one is made.
    for (const auto& inTray : _tray)
        if (inTray)
            for (const auto& [block, kind] : inTray->bonuses)
                offered(kind);
    // Leaves before the kind is drawn, so the stream doesn't move.
    if (remaining.empty()) return;
    const auto [kind, count] =
        remaining[static_cast<size_t>(_random.Range(0, static_cast<int>(remaining.size())))];
    for (int block : DealRules::BonusBlocks(PieceOf(piece).Count(), count, _random))
        piece.bonuses.emplace_back(block, kind);
}

void Game::FirstDeal()
{
    // Every slot asks for a fitting piece first; a random one is the fallback, and the slot stays
    // empty if no layout is eligible.
    for (auto& slot : _tray)
    {
        std::optional<TrayPiece> made = MakeFitting();
        if (!made) made = MakeRandom();
        slot = made;
        if (made) _dealt.push_back(*made);
    }
}

void Game::Refill()
{
    // One piece left in any slot holds back the whole deal.
    if (std::any_of(_tray.begin(), _tray.end(), [](const auto& p) { return p.has_value(); })) return;
    const int slots = static_cast<int>(_tray.size());
    int fits = 0;
    for (int k = 0; k < slots; ++k)
    {
        std::optional<TrayPiece> made = DealRules::SlotMustFit(k, slots, fits) ? MakeFitting() : MakeRandom();
        // A random piece that happens to fit counts as well, which can free a later slot from
        // having to fit.
        if (made && _board.FitsAnywhere(PieceOf(*made))) ++fits;
        _tray[static_cast<size_t>(k)] = made;
        if (made) _dealt.push_back(*made);
    }
}

bool Game::CanPlace(int slot, int row, int column) const
{
    if (Over() || slot < 0 || slot >= static_cast<int>(_tray.size())) return false;
    const auto& piece = _tray[static_cast<size_t>(slot)];
    return piece && _board.DropsAt(PieceOf(*piece), row, column);
}

bool Game::Place(int slot, int row, int column)
{
    if (!CanPlace(slot, row, column)) return false;
    // A copy, because the slot is emptied and perhaps refilled before the move is finished.
    const TrayPiece placed = *_tray[static_cast<size_t>(slot)];
    const Piece& piece = PieceOf(placed);
    _board.Place(piece, row, column);
    for (const auto& [block, kind] : placed.bonuses)
    {
        // Block coordinates are relative to the piece, while row and column name its box's
        // top-left, so the minimum is taken off: with minX = -1, a block at x = 0 dropped at
        // column 4 lands on column 5.
        const engine::Vector2Int p = piece.blocks[static_cast<size_t>(block)];
        _bonus[static_cast<size_t>(Square(row + p.y - piece.minY, column + p.x - piece.minX))] = kind;
    }
    // Must precede the refill, which does nothing while any slot is still occupied.
    _tray[static_cast<size_t>(slot)].reset();
    ++_moves;

    Move move;
    move.slot = slot;
    move.row = row;
    move.column = column;
    // The tray refills at the drop, on the board with its full lines not yet cleared.
    const size_t dealtBefore = _dealt.size();
    Refill();
    move.dealt = _dealt.size() != dealtBefore;

    move.lines = _board.FullLines();
    const int lineCount = move.lines.Count();
    // Runs before the points are worked out, so a first clear counts with combo 1 rather than 0.
    ComboRules::AfterPlacement(lineCount, _setup->resetComboAfterMoves, _combo, _misses);
    if (lineCount > 0)
    {
        // Rows top to bottom, then columns: a square where a full row crosses a full column counts twice.
        std::vector<int> gathered;
        const auto gather = [&](int r, int c)
        {
            if (const int kind = BonusAt(r, c); kind >= 0) gathered.push_back(kind);
        };
        for (int r = 0; r < _board.Rows(); ++r)
            if ((move.lines.rows >> r) & 1u)
                for (int c = 0; c < _board.Columns(); ++c)
                    gather(r, c);
        for (int c = 0; c < _board.Columns(); ++c)
            if ((move.lines.columns >> c) & 1u)
                for (int r = 0; r < _board.Rows(); ++r)
                    gather(r, c);
        // Collected before any square is wiped; wiping during the gathering would lose the second
        // count at a crossing.
        _targets.Collect(gathered);
        _board.Clear(move.lines);
        // The board's clear doesn't touch the separate bonus list, so the cleared squares are
        // reset here.
        for (int r = 0; r < _board.Rows(); ++r)
            for (int c = 0; c < _board.Columns(); ++c)
                if (((move.lines.rows >> r) & 1u) || ((move.lines.columns >> c) & 1u))
                    _bonus[static_cast<size_t>(Square(r, c))] = -1;
        move.points = ComboRules::Points(_setup->scorePerLine, lineCount, _combo);
        _score += move.points;
        _targets.Score(move.points);
    }
    _last = move;
    // Comes last, because it reads the new tray, the cleared board, the updated targets and the
    // raised move count.
    Judge();
    return true;
}

bool Game::TargetsMet() const
{
    return _targets.Met();
}

TargetTally Game::Tally() const
{
    // The score target counts only in Adventure, and only if the setup asks for it.
    return TargetTally(_setup->targets, _setup->mode == EGameMode::Adventure && _setup->scoreTargetCounts);
}

bool Game::AnyFits() const
{
    for (const auto& piece : _tray)
        if (piece && _board.DropsAnywhere(PieceOf(*piece))) return true;
    return false;
}

float Game::SecondsLeft() const
{
    // 0 also stands for no countdown, so callers check the setup first. With 60 seconds and 5 a
    // move, 45 are left after three moves.
    if (_setup->countdownSeconds <= 0) return 0;
    return std::max(0.0f, static_cast<float>(_setup->countdownSeconds) -
                              static_cast<float>(_moves) * _setup->secondsPerMove);
}

void Game::Judge()
{
    // Tested first, so outside Classic a move that meets the targets wins even when no remaining
    // piece can be dropped.
    if (_setup->mode != EGameMode::Classic && TargetsMet())
        _status = Status::Won;
    else if (!AnyFits())
        _status = Status::Lost;
    else if (_setup->countdownSeconds > 0 && SecondsLeft() < _setup->secondsPerMove)
        _status = TargetsMet() ? Status::Won : Status::Lost;
}
} // namespace Tessel::Scripts::Gameplay::Model
