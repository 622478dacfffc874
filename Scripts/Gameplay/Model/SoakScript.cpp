#include "Scripts/Gameplay/Model/SoakScript.h"
#include "Scripts/Gameplay/Model/Bot.h"
#include "Scripts/Gameplay/Model/Game.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace Tessel::Scripts::Gameplay::Model
{
namespace
{
struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// The held piece floats 300 reference units above the finger; the reference screen is 1920 tall.
constexpr float kLiftUnits = 300.0f;
constexpr float kReferenceHeight = 1920.0f;

// The Adventure popups' buttons: the won cards' Next, the lost cards' Retry and Menu (a score level's card
// and a collecting level's), and the map's Play, which opens the highest level open.
constexpr const char* kWonNext = "Canvas/Popups/Win(Clone)/Frame/Card/Next";
constexpr const char* kWonScoreNext = "Canvas/Popups/WinScore(Clone)/Frame/Card/Next";
constexpr const char* kLostCard = "Canvas/Popups/FailedTargets(Clone)/Frame/Card/";
constexpr const char* kLostScoreCard = "Canvas/Popups/FailedScore(Clone)/Frame/Card/";
constexpr const char* kMapPlay = "Canvas/Map/Tiled/Frame/Play";

// Where a game screen's squares and tray slots are.
struct Screen
{
    std::map<std::pair<int, int>, Rect> cells;
    std::map<int, Rect> slots;
    float lift = 0;
    int rows = 0;
    int columns = 0;
};

std::optional<Screen> Parse(const std::string& dumpJson)
{
    const auto dump = nlohmann::json::parse(dumpJson, nullptr, false);
    if (!dump.is_object() || !dump.contains("objects") || !dump.contains("screen")) return std::nullopt;
    Screen screen;
    const auto rectOf = [](const nlohmann::json& o)
    {
        const auto& r = o["screenRect"];
        return Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    };
    for (const auto& o : dump["objects"])
    {
        if (!o.value("activeInHierarchy", false) || !o.contains("screenRect")) continue;
        const std::string name = o.value("name", "");
        int a = 0, b = 0;
        const auto& comps = o["components"];
        const auto has = [&](const char* c)
        { return std::find(comps.begin(), comps.end(), c) != comps.end(); };
        if (has("Cell") && std::sscanf(name.c_str(), "Cell %d, %d", &a, &b) == 2)
        {
            screen.cells[{a, b}] = rectOf(o);
            screen.rows = std::max(screen.rows, a + 1);
            screen.columns = std::max(screen.columns, b + 1);
        }
        if (has("CellDeck") && std::sscanf(name.c_str(), "CellDeck %d", &a) == 1) screen.slots[a] = rectOf(o);
    }
    if (screen.cells.empty() || screen.slots.empty()) return std::nullopt;
    screen.lift = kLiftUnits * dump["screen"][1].get<float>() / kReferenceHeight;
    return screen;
}

// Plays `game` on with the greedy player, each drop dragged from its slot to its squares, until it is over
// or has made `moves` drops.
void Play(Game& game, const Screen& screen, int moves, std::ostringstream& s)
{
    while (!game.Over() && game.Moves() < moves)
    {
        const auto choice = Bot::Greedy(game);
        if (!choice) break;
        const Piece piece = game.PieceOf(*game.Tray()[static_cast<size_t>(choice->slot)]);
        float x = 0, y = 0;
        for (const engine::Vector2Int& p : piece.blocks)
        {
            const Rect& cell =
                screen.cells.at({choice->row + p.y - piece.minY, choice->column + p.x - piece.minX});
            x += cell.cx();
            y += cell.cy();
        }
        x /= static_cast<float>(piece.Count());
        y = y / static_cast<float>(piece.Count()) + screen.lift;
        const Rect& from = screen.slots.at(choice->slot);
        s << "down " << from.cx() << " " << from.cy() << "\nmove " << (from.cx() + x) / 2 << " "
          << (from.cy() + y) / 2 << "\nmove " << x << " " << y << "\nmove " << x << " " << y << "\nup " << x
          << " " << y << "\nwait " << SoakScript::kWait << "\n";
        game.Place(choice->slot, choice->row, choice->column);
    }
}
// Over by its countdown, pieces still fitting: the scene's countdown has a few seconds left to run.
bool RanOut(const Game& game)
{
    return game.Over() && game.Setup().countdownSeconds > 0 && game.AnyFits() && !game.TargetsMet();
}
} // namespace

std::string SoakScript::Write(const std::shared_ptr<const GameSetup>& setup, const std::string& dumpJson,
                              int games, uint64_t processSeed, int movesPerGame)
{
    const std::optional<Screen> screen = Parse(dumpJson);
    if (!screen) return {};
    std::ostringstream s;
    Game game = Game::ForProcessSeed(setup, processSeed);
    int best = 0;
    for (int g = 0; g < games; ++g)
    {
        if (g > 0)
        {
            // The rest of a countdown the model stopped short of, the lost game's fill, the offer to
            // continue counting down, the lost card, then a retry: the level loads again on the same stream.
            if (RanOut(game)) s << "wait 12\n";
            game = game.Next();
            s << "wait 10\nclick Canvas/Popups/"
              << (setup->mode == Enums::EGameMode::Timed ? "FailedTimed" : "FailedClassic")
              << "(Clone)/Frame/Card/Retry\nwait 1.5\n";
        }
        s << "# game " << g + 1 << "\n";
        Play(game, *screen, movesPerGame, s);
        // A game still going when its moves are up is ended with the developer keys' loss (the run needs
        // --dev-keys); a Timed one the model stopped short of its countdown runs out the time instead.
        if (!game.Over()) s << "wait 1\nkey l\n";
        best = std::max(best, game.Score());
    }
    // What the best score must be once the run is over: the scene only gets there by dealing as the model.
    s << "# best " << best << "\n";
    return s.str();
}

std::string SoakScript::WriteLevels(const std::vector<std::shared_ptr<const GameSetup>>& levels,
                                    const std::vector<std::string>& dumps, int games, uint64_t processSeed,
                                    int movesPerGame, const std::string& endDumps)
{
    std::vector<Screen> screens;
    for (const std::string& dump : dumps)
        if (std::optional<Screen> screen = Parse(dump)) screens.push_back(std::move(*screen));
    const auto screenOf = [&](const GameSetup& setup) -> const Screen*
    {
        for (const Screen& screen : screens)
            if (screen.rows == setup.start.Rows() && screen.columns == setup.start.Columns()) return &screen;
        return nullptr;
    };
    for (const auto& level : levels)
        if (!level || !screenOf(*level)) return {};
    if (levels.empty()) return {};

    std::ostringstream s;
    size_t at = 0;
    int losses = 0;
    Game game = Game::ForProcessSeed(levels[0], processSeed);
    for (int g = 1; g <= games; ++g)
    {
        const GameSetup& setup = *levels[at];
        const bool score = setup.scoreTargetCounts;
        Play(game, *screenOf(setup), movesPerGame, s);
        // A level still going when its moves are up is ended with the developer keys' loss (the run needs
        // --dev-keys); one the model stopped short of its countdown runs out the time instead.
        if (!game.Over()) s << "wait 1\nkey l\n";
        const bool won = game.GetStatus() == Game::Status::Won;
        // The won banner and card; or the lost board's fill, the offer to continue counting down (with the
        // rest of a countdown before it) and the lost card.
        if (won)
            s << "wait 5\n";
        else
            s << (RanOut(game) ? "wait 12\n" : "") << "wait 10\n";
        s << "# attempt " << g << " level " << setup.levelNumber << (won ? " won" : " lost") << " score "
          << game.Score() << "\n";
        s << "dump " << endDumps << g << ".json\n";
        if (g == games) break;
        const std::string card = score ? kLostScoreCard : kLostCard;
        if (won || ++losses >= kTries)
        {
            losses = 0;
            if (at + 1 >= levels.size()) break;
            ++at;
            game = game.Next(levels[at]);
            if (won)
                s << "click " << (score ? kWonScoreNext : kWonNext) << "\n";
            else
                // Skipped: the next level opened, then the map and its Play.
                s << "setpref Level int " << levels[at]->levelNumber << "\nclick " << card << "Menu\nwait 2\n"
                  << "click " << kMapPlay << "\n";
        }
        else
        {
            game = game.Next();
            s << "click " << card << "Retry\n";
        }
        // The card closes, the level loads, and the goals shown before play close by themselves.
        s << "wait 6\n";
    }
    return s.str();
}
} // namespace Tessel::Scripts::Gameplay::Model
