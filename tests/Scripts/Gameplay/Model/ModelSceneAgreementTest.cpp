// The rules model and the real scene play the same seeded game: the model's greedy player chooses every
// drop, the built `tessel` makes it by dragging the piece headless, and after every drop the scene's grid,
// score, combo and miss counters and tray must be the model's, down to each dealt layout and bonus.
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

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

struct Scene
{
    std::vector<std::vector<bool>> busy;
    std::vector<std::vector<Rect>> cells;
    // Per slot: the piece's layout positions and which of them carry a bonus (empty: no piece).
    std::vector<std::vector<std::pair<engine::Vector2Int, bool>>> tray;
    std::vector<Rect> slots;
    nlohmann::json level;
    bool read = false;
};

Rect RectOf(const nlohmann::json& o)
{
    const auto& r = o["screenRect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

Scene Read(const fs::path& file, int rows, int columns)
{
    Scene scene;
    std::ifstream in(file);
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return scene;
    scene.read = true;
    scene.busy.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns), false));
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
            scene.cells[static_cast<size_t>(a)][static_cast<size_t>(b)] = RectOf(o);
        }
        else if (has("CellDeck") && std::sscanf(name.c_str(), "CellDeck %d", &a) == 1 && a >= 0 && a < 3)
        {
            scene.slots[static_cast<size_t>(a)] = RectOf(o);
            if (o["state"].value("empty", true)) continue;
            for (const auto& block : o["state"]["shape"]["blocks"])
                scene.tray[static_cast<size_t>(a)].push_back(
                    {{block["x"].get<int>(), block["y"].get<int>()},
                     block.contains("bonus") && !block["bonus"].is_null() && block["bonus"] != ""});
        }
        else if (has("LevelManager"))
            scene.level = o["state"];
    }
    return scene;
}

// What the model's tray slot holds, in the dump's form.
std::vector<std::pair<engine::Vector2Int, bool>> Expected(const Game& game, int slot)
{
    std::vector<std::pair<engine::Vector2Int, bool>> out;
    const auto& piece = game.Tray()[static_cast<size_t>(slot)];
    if (!piece) return out;
    const Piece& p = game.PieceOf(*piece);
    for (int k = 0; k < p.Count(); ++k)
    {
        const bool bonus = std::any_of(piece->bonuses.begin(), piece->bonuses.end(),
                                       [&](const auto& b) { return b.first == k; });
        out.push_back({p.blocks[static_cast<size_t>(k)], bonus});
    }
    return out;
}

class ModelSceneAgreement : public ::testing::TestWithParam<EGameMode>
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

    void Run(const std::string& body, int seed)
    {
        fs::remove_all(P("data"));
        const char* button = GetParam() == EGameMode::Timed ? "Timed" : "Classic";
        std::ofstream(P("script.txt")) << "setpref tutorial int 1\nsetpref DailyBonusDay string "
                                          "2999-01-01\nframes 30\nclick Canvas/MainMenu/Frame/"
                                       << button << "\nwait 1\ndump " << P("d0.json") << "\n"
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

    fs::path exe;
    fs::path dir;
};

TEST_P(ModelSceneAgreement, EveryDropDealsClearsAndScoresAlike)
{
    constexpr int kSeed = 23;
    const auto setup = GameSetup::FromContent(GetParam());
    ASSERT_TRUE(setup);
    const int rows = setup->start.Rows(), columns = setup->start.Columns();

    // A first run shows where the squares and slots are on screen.
    Run("", kSeed);
    const Scene first = Read(P("d0.json"), rows, columns);
    ASSERT_TRUE(first.read);
    ASSERT_EQ(first.level["gameStatus"], "Playing");

    // The model plays the whole game; each drop becomes a drag and a dump in one scripted run.
    Game game = Game::ForProcessSeed(setup, kSeed);
    std::vector<Game> after;
    std::string body;
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(first.tray[static_cast<size_t>(k)], Expected(game, k)) << "first deal, slot " << k;
    while (!game.Over() && game.Moves() < kMaxMoves)
    {
        const auto choice = Bot::Greedy(game);
        ASSERT_TRUE(choice);
        const Piece piece = game.PieceOf(*game.Tray()[static_cast<size_t>(choice->slot)]);
        ASSERT_TRUE(game.Place(choice->slot, choice->row, choice->column));
        body += Drop(first, piece, choice->slot, choice->row, choice->column);
        body += "dump " + P("d" + std::to_string(game.Moves()) + ".json") + "\n";
        after.push_back(game);
    }
    if (game.Over()) body += "wait 3\ndump " + P("end.json") + "\n";
    Run(body, kSeed);

    int clears = 0;
    for (size_t m = 0; m < after.size(); ++m)
    {
        SCOPED_TRACE("after drop " + std::to_string(m + 1));
        const Game& model = after[m];
        const Scene seen = Read(P("d" + std::to_string(m + 1) + ".json"), rows, columns);
        ASSERT_TRUE(seen.read);
        clears += model.LastMove()->lines.Any();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                ASSERT_EQ(seen.busy[static_cast<size_t>(r)][static_cast<size_t>(c)],
                          model.GetBoard().Busy(r, c))
                    << "square " << r << ", " << c;
        ASSERT_EQ(seen.level["score"], model.Score());
        ASSERT_EQ(seen.level["comboCounter"], model.Combo());
        ASSERT_EQ(seen.level["missCounter"], model.Misses());
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(seen.tray[static_cast<size_t>(k)], Expected(model, k)) << "slot " << k;
    }
    EXPECT_GT(clears, 2) << "a game with clears, so their scoring is compared";
    if (game.Over())
    {
        const Scene end = Read(P("end.json"), rows, columns);
        EXPECT_EQ(end.level["gameStatus"], "Failed") << "the model lost this game";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModelSceneAgreement, ::testing::Values(EGameMode::Classic, EGameMode::Timed),
                         [](const auto& info)
                         { return info.param == EGameMode::Classic ? "Classic" : "Timed"; });
} // namespace
