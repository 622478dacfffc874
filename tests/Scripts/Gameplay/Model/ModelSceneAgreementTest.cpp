// The rules model and the real scene play the same seeded game: the model's greedy player chooses every
// drop, the built `tessel` makes it by dragging the piece headless, and after every drop the scene's grid,
// its bonuses, the combo and miss counters, the tray down to each dealt layout and bonus, and the score (in
// Classic and Timed) or the targets still wanted (in Adventure) must be the model's; so must the end.
#include "Scripts/Gameplay/Model/Bot.h"
#include "Scripts/Gameplay/Model/Game.h"
#include "Scripts/LevelsData/ContentTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GlobalState.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Tessel::Scripts::Gameplay::Model;
using Tessel::Scripts::Enums::EGameMode;

namespace
{
// The held piece floats 300 reference units above the pointer; the 270 x 480 window shows 1920 units tall.
constexpr float kLift = 300.0f * 480.0f / 1920.0f;
constexpr int kMaxMoves = 36;
// Adventure levels are played to their end.
constexpr int kMaxLevelMoves = 80;

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

// A tray slot's piece: each block's layout position and its bonus kind ("" for none).
using Blocks = std::vector<std::pair<engine::Vector2Int, std::string>>;

struct Scene
{
    std::vector<std::vector<bool>> busy;
    std::vector<std::vector<std::string>> bonus;
    std::vector<std::vector<Rect>> cells;
    std::vector<Blocks> tray;
    std::vector<Rect> slots;
    nlohmann::json level;
    bool read = false;
};

Rect RectOf(const nlohmann::json& o)
{
    const auto& r = o["screenRect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

std::string KindOf(const nlohmann::json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

Scene Read(const fs::path& file, int rows, int columns)
{
    Scene scene;
    std::ifstream in(file);
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return scene;
    scene.read = true;
    scene.busy.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns), false));
    scene.bonus.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(columns)));
    scene.cells.assign(static_cast<size_t>(rows), std::vector<Rect>(static_cast<size_t>(columns)));
    scene.tray.resize(3);
    scene.slots.resize(3);
    for (const auto& o : dump["objects"])
    {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        const auto& comps = o["components"];
        const auto has = [&](const char* c)
        { return std::find(comps.begin(), comps.end(), c) != comps.end(); };
        const std::string name = o["name"];
        int a = 0, b = 0;
        if (has("Cell") && std::sscanf(name.c_str(), "Cell %d, %d", &a, &b) == 2 && a < rows && b < columns)
        {
            scene.busy[static_cast<size_t>(a)][static_cast<size_t>(b)] = o["state"]["busy"].get<bool>();
            scene.bonus[static_cast<size_t>(a)][static_cast<size_t>(b)] = KindOf(o["state"]["bonusKind"]);
            scene.cells[static_cast<size_t>(a)][static_cast<size_t>(b)] = RectOf(o);
        }
        else if (has("CellDeck") && std::sscanf(name.c_str(), "CellDeck %d", &a) == 1 && a >= 0 && a < 3)
        {
            scene.slots[static_cast<size_t>(a)] = RectOf(o);
            if (o["state"].value("empty", true)) continue;
            for (const auto& block : o["state"]["shape"]["blocks"])
                scene.tray[static_cast<size_t>(a)].push_back(
                    {{block["x"].get<int>(), block["y"].get<int>()},
                     KindOf(block.value("bonus", nlohmann::json()))});
        }
        else if (has("LevelManager"))
            scene.level = o["state"];
    }
    return scene;
}

std::string BonusName(const Game& game, int kind)
{
    const auto& kinds = game.Setup().bonusKinds;
    return kind >= 0 && kind < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(kind)]
                                                              : std::string();
}

// What the model's tray slot holds, in the dump's form.
Blocks Expected(const Game& game, int slot)
{
    Blocks out;
    const auto& piece = game.Tray()[static_cast<size_t>(slot)];
    if (!piece) return out;
    const Piece& p = game.PieceOf(*piece);
    for (int k = 0; k < p.Count(); ++k)
    {
        const auto it = std::find_if(piece->bonuses.begin(), piece->bonuses.end(),
                                     [&](const auto& b) { return b.first == k; });
        out.push_back({p.blocks[static_cast<size_t>(k)],
                       it == piece->bonuses.end() ? "" : BonusName(game, it->second)});
    }
    return out;
}

class Agreement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::GlobalState::ResetAll();
        engine::AssetDatabase::SetContentRoot(TESSEL_CONTENT_DIR);
        Tessel::Scripts::LevelsData::ContentTypes::Register();
        exe = fs::path(TESSEL_BINARY_DIR) / "app" / "tessel";
        if (!fs::exists(exe)) GTEST_SKIP() << "tessel is not built";
        dir = fs::temp_directory_path() / ("tessel_agreement_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        if (!dir.empty()) fs::remove_all(dir);
        engine::GlobalState::ResetAll();
    }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // A fresh game: `opening` reaches the game screen from the main menu, then `body` runs.
    void Run(const std::string& opening, const std::string& body, int seed)
    {
        fs::remove_all(P("data"));
        std::ofstream(P("script.txt")) << "setpref tutorial int 1\nsetpref DailyBonusDay string 2999-01-01\n"
                                       << opening << "dump " << P("d0.json") << "\n"
                                       << body;
        const std::string cmd = "'" + exe.string() + "' --headless --seed " + std::to_string(seed) +
                                " --size 270x480 --data '" + P("data") + "' --script '" + P("script.txt") +
                                "' >'" + P("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tessel failed";
    }

    // Down on the slot, two moves to where the piece's blocks sit over their squares, up there.
    static std::string Drop(const Scene& at, const Piece& piece, int slot, int row, int column)
    {
        float x = 0, y = 0;
        for (const engine::Vector2Int& b : piece.blocks)
        {
            const Rect& cell = at.cells[static_cast<size_t>(row + b.y - piece.minY)]
                                       [static_cast<size_t>(column + b.x - piece.minX)];
            x += cell.cx();
            y += cell.cy();
        }
        x /= static_cast<float>(piece.Count());
        y = y / static_cast<float>(piece.Count()) + kLift;
        const Rect& from = at.slots[static_cast<size_t>(slot)];
        std::ostringstream s;
        s << "down " << from.cx() << " " << from.cy() << "\nmove " << (from.cx() + x) / 2 << " "
          << (from.cy() + y) / 2 << "\nmove " << x << " " << y << "\nmove " << x << " " << y << "\nup " << x
          << " " << y << "\nwait 0.8\n";
        return s.str();
    }

    struct Played
    {
        Game game;
        int clears = 0;
    };

    // The model plays the whole game and the scene makes each drop in one scripted run, dumping after every
    // drop; then every dump is held to the model as it stood. Returns the finished model.
    Played PlayBoth(const std::shared_ptr<const GameSetup>& setup, const std::string& opening, int seed)
    {
        const int rows = setup->start.Rows(), columns = setup->start.Columns();
        Game game = Game::ForProcessSeed(setup, seed);
        // A first run shows where the squares and slots are on screen.
        Run(opening, "", seed);
        const Scene first = Read(P("d0.json"), rows, columns);
        EXPECT_TRUE(first.read);
        if (!first.read) return {game};
        EXPECT_EQ(first.level["gameStatus"], "Playing");
        CompareWith(first, game, "the first deal");

        std::vector<Game> after;
        std::string body;
        const int most = setup->mode == EGameMode::Adventure ? kMaxLevelMoves : kMaxMoves;
        while (!game.Over() && game.Moves() < most)
        {
            const auto choice = Bot::Greedy(game);
            if (!choice) break;
            const Piece piece = game.PieceOf(*game.Tray()[static_cast<size_t>(choice->slot)]);
            EXPECT_TRUE(game.Place(choice->slot, choice->row, choice->column));
            body += Drop(first, piece, choice->slot, choice->row, choice->column);
            body += "dump " + P("d" + std::to_string(game.Moves()) + ".json") + "\n";
            after.push_back(game);
        }
        // The won banner and card, or the lost board's fill, the offer to continue and the lost card.
        if (game.Over()) body += "wait 10\ndump " + P("end.json") + "\n";
        Run(opening, body, seed);

        int clears = 0;
        for (size_t m = 0; m < after.size(); ++m)
        {
            clears += after[m].LastMove()->lines.Any();
            const Scene seen = Read(P("d" + std::to_string(m + 1) + ".json"), rows, columns);
            if (!CompareWith(seen, after[m], "after drop " + std::to_string(m + 1))) break;
        }
        if (game.Over())
        {
            const Scene end = Read(P("end.json"), rows, columns);
            EXPECT_EQ(end.level["gameStatus"], game.GetStatus() == Game::Status::Won ? "Win" : "Failed");
        }
        return {game, clears};
    }

    // False after the first difference, which is reported.
    static bool CompareWith(const Scene& seen, const Game& model, const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(seen.read);
        if (!seen.read) return false;
        const bool adventure = model.Setup().mode == EGameMode::Adventure;
        for (int r = 0; r < model.GetBoard().Rows(); ++r)
            for (int c = 0; c < model.GetBoard().Columns(); ++c)
            {
                const auto sr = static_cast<size_t>(r), sc = static_cast<size_t>(c);
                EXPECT_EQ(seen.busy[sr][sc], model.GetBoard().Busy(r, c)) << "square " << r << ", " << c;
                // A cleared square's bonus is gone with its block.
                EXPECT_EQ(seen.bonus[sr][sc], model.GetBoard().Busy(r, c)
                                                  ? BonusName(model, model.BonusAt(r, c))
                                                  : seen.bonus[sr][sc])
                    << "bonus on square " << r << ", " << c;
                if (seen.busy[sr][sc] != model.GetBoard().Busy(r, c)) return false;
            }
        EXPECT_EQ(seen.level["comboCounter"], model.Combo());
        EXPECT_EQ(seen.level["missCounter"], model.Misses());
        if (adventure)
        {
            // The score of a score level is its target's progress.
            const auto& targets = seen.level["targets"];
            EXPECT_EQ(targets.size(), model.Targets().size());
            for (size_t t = 0; t < targets.size() && t < model.Targets().size(); ++t)
                EXPECT_EQ(targets[t]["wanted"], std::max(0, model.Targets()[t].amount)) << "target " << t;
        }
        else
            EXPECT_EQ(seen.level["score"], model.Score());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(seen.tray[static_cast<size_t>(k)], Expected(model, k)) << "slot " << k;
        return !::testing::Test::HasFailure();
    }

    fs::path exe;
    fs::path dir;
};

class ModelSceneAgreement : public Agreement, public ::testing::WithParamInterface<EGameMode>
{
};

TEST_P(ModelSceneAgreement, EveryDropDealsClearsAndScoresAlike)
{
    const auto setup = GameSetup::FromContent(GetParam());
    ASSERT_TRUE(setup);
    const std::string button = GetParam() == EGameMode::Timed ? "Timed" : "Classic";
    const Played played =
        PlayBoth(setup, "frames 30\nclick Canvas/MainMenu/Frame/" + button + "\nwait 1\n", 23);
    EXPECT_GT(played.clears, 2) << "a game with clears, so their scoring is compared";
}

INSTANTIATE_TEST_SUITE_P(Modes, ModelSceneAgreement, ::testing::Values(EGameMode::Classic, EGameMode::Timed),
                         [](const auto& info)
                         { return info.param == EGameMode::Classic ? "Classic" : "Timed"; });

// Adventure levels of each kind of target, opened from the map as the highest level open.
class AdventureAgreement : public Agreement, public ::testing::WithParamInterface<int>
{
};

TEST_P(AdventureAgreement, EveryDropDealsClearsAndCountsTheTargetsAlikeToTheEnd)
{
    const int number = GetParam();
    const auto setup = GameSetup::FromContent(EGameMode::Adventure, number);
    ASSERT_TRUE(setup);
    const Played played = PlayBoth(setup,
                                   "setpref Level int " + std::to_string(number) +
                                       "\nframes 30\nclick Canvas/MainMenu/Frame/Adventure\nwait 1\n"
                                       "click Canvas/Map/Tiled/Frame/Play\nwait 2.5\n",
                                   23);
    EXPECT_GT(played.clears, 0);
    EXPECT_TRUE(played.game.Over()) << "the level is played to its end";
}

// 3: two stars; 4: a score on a board with disabled corners; 6: a score on a 7 x 7 board against a
// countdown, lost; 9: three kinds of bonus against a countdown, lost once no drop is left; 14: hearts and
// gems.
INSTANTIATE_TEST_SUITE_P(Levels, AdventureAgreement, ::testing::Values(3, 4, 6, 9, 14),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });
} // namespace
