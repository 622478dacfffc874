#include "Scripts/Gameplay/Model/SoakScript.h"
#include "Scripts/Gameplay/Model/Bot.h"
#include "Scripts/Gameplay/Model/Game.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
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
} // namespace

std::string SoakScript::Write(const std::shared_ptr<const GameSetup>& setup, const std::string& dumpJson,
                              int games, uint64_t processSeed, int movesPerGame)
{
    const auto dump = nlohmann::json::parse(dumpJson, nullptr, false);
    if (!dump.is_object() || !dump.contains("objects")) return {};
    std::map<std::pair<int, int>, Rect> cells;
    std::map<int, Rect> slots;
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
        if (has("Cell") && std::sscanf(name.c_str(), "Cell %d, %d", &a, &b) == 2) cells[{a, b}] = rectOf(o);
        if (has("CellDeck") && std::sscanf(name.c_str(), "CellDeck %d", &a) == 1) slots[a] = rectOf(o);
    }
    if (cells.empty() || slots.empty() || !dump.contains("screen")) return {};
    const float lift = kLiftUnits * dump["screen"][1].get<float>() / kReferenceHeight;

    std::ostringstream s;
    Game game = Game::ForProcessSeed(setup, processSeed);
    int best = 0;
    for (int g = 0; g < games; ++g)
    {
        if (g > 0)
        {
            game = game.Next();
            // The lost game's fill, the offer to continue counting down, the lost card, then a retry: the
            // level loads again on the same stream.
            if (setup->countdownSeconds > 0) s << "wait 12\n";
            s << "wait 10\nclick Canvas/Popups/"
              << (setup->mode == Enums::EGameMode::Timed ? "FailedTimed" : "FailedClassic")
              << "(Clone)/Frame/Card/Retry\nwait 1.5\n";
        }
        s << "# game " << g + 1 << "\n";
        while (!game.Over() && game.Moves() < movesPerGame)
        {
            const auto choice = Bot::Greedy(game);
            if (!choice) break;
            const Piece piece = game.PieceOf(*game.Tray()[static_cast<size_t>(choice->slot)]);
            float x = 0, y = 0;
            for (const engine::Vector2Int& p : piece.blocks)
            {
                const Rect& cell = cells[{choice->row + p.y - piece.minY, choice->column + p.x - piece.minX}];
                x += cell.cx();
                y += cell.cy();
            }
            x /= static_cast<float>(piece.Count());
            y = y / static_cast<float>(piece.Count()) + lift;
            const Rect& from = slots[choice->slot];
            s << "down " << from.cx() << " " << from.cy() << "\nmove " << (from.cx() + x) / 2 << " "
              << (from.cy() + y) / 2 << "\nmove " << x << " " << y << "\nmove " << x << " " << y << "\nup "
              << x << " " << y << "\nwait " << kWait << "\n";
            game.Place(choice->slot, choice->row, choice->column);
        }
        // A game still going when its moves are up is ended with the developer keys' loss (the run needs
        // --dev-keys); a Timed one the model stopped short of its countdown runs out the time instead.
        if (!game.Over()) s << "wait 1\nkey l\n";
        best = std::max(best, game.Score());
    }
    // What the best score must be once the run is over: the scene only gets there by dealing as the model.
    s << "# best " << best << "\n";
    return s.str();
}
} // namespace Tessel::Scripts::Gameplay::Model
