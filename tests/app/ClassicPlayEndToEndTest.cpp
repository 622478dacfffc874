// Plays a whole Classic game in the built `tessel`, headless, the way a player would: the tutorial marked
// done by script, tray pieces dragged onto the grid with down/move/up at positions read from the dump, until
// no piece fits. Each run replays the moves so far (the seed makes the game repeat exactly) and adds one
// deal's three drops; its dump shows the next deal. After every run the board, the score and the combo and
// miss counters must be what the rules give for the moves made.
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kSide = 8;
constexpr int kScorePerLine = 10;
constexpr int kResetComboAfterMoves = 3;
// The held piece floats 300 reference units above the pointer; the 270 × 480 window shows 1920 units tall.
constexpr float kLift = 300.0f * 480.0f / 1920.0f;

using Board = std::array<std::array<bool, kSide>, kSide>;

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

struct Piece
{
    Rect rect;
    std::vector<std::pair<int, int>> blocks; // (x = column, y = row) in the piece's layout
};

struct Seen
{
    Board busy{};
    std::array<std::array<Rect, kSide>, kSide> cells{};
    std::vector<Piece> tray;
    nlohmann::json level; // the level manager's state
    bool failedShown = false;
    nlohmann::json failed; // the lost game's card
};

// What the rules make of the moves: the grid after clearing, the score, the combo and miss counters.
struct Model
{
    Board busy{};
    int score = 0, combo = 0, misses = 0, moves = 0, clears = 0, bestCombo = 0;

    static std::vector<std::pair<int, int>> Cells(const Piece& p, int row, int column)
    {
        std::vector<std::pair<int, int>> out;
        for (auto [x, y] : p.blocks)
            out.emplace_back(row + y, column + x);
        return out;
    }
    bool Fits(const Piece& p, int row, int column) const
    {
        for (auto [r, c] : Cells(p, row, column))
            if (r < 0 || c < 0 || r >= kSide || c >= kSide || busy[r][c]) return false;
        return true;
    }
    int LinesAfter(const Piece& p, int row, int column) const
    {
        Board b = busy;
        for (auto [r, c] : Cells(p, row, column))
            b[r][c] = true;
        int lines = 0;
        for (int k = 0; k < kSide; ++k)
        {
            bool fullRow = true, fullColumn = true;
            for (int j = 0; j < kSide; ++j)
            {
                fullRow = fullRow && b[k][j];
                fullColumn = fullColumn && b[j][k];
            }
            lines += fullRow + fullColumn;
        }
        return lines;
    }
    void Place(const Piece& p, int row, int column)
    {
        for (auto [r, c] : Cells(p, row, column))
            busy[r][c] = true;
        std::vector<int> rows, columns;
        for (int k = 0; k < kSide; ++k)
        {
            bool fullRow = true, fullColumn = true;
            for (int j = 0; j < kSide; ++j)
            {
                fullRow = fullRow && busy[k][j];
                fullColumn = fullColumn && busy[j][k];
            }
            if (fullRow) rows.push_back(k);
            if (fullColumn) columns.push_back(k);
        }
        for (int r : rows)
            for (int j = 0; j < kSide; ++j)
                busy[r][j] = false;
        for (int c : columns)
            for (int j = 0; j < kSide; ++j)
                busy[j][c] = false;
        const int lines = static_cast<int>(rows.size() + columns.size());
        ++moves;
        if (lines == 0)
        {
            if (++misses >= kResetComboAfterMoves) combo = misses = 0;
            return;
        }
        ++clears;
        ++combo;
        bestCombo = std::max(bestCombo, combo);
        score += kScorePerLine * lines * combo;
    }
};

struct Drop
{
    size_t piece;
    int row, column;
};

// A careless player: any drop that clears a line (the most lines first), else the drop that leaves the most
// free cells around it, which splits the board up so the game is soon lost.
std::optional<Drop> Choose(const Model& m, const std::vector<Piece>& tray, const std::vector<bool>& used)
{
    std::optional<Drop> best;
    int bestValue = -1;
    for (size_t i = 0; i < tray.size(); ++i)
    {
        if (used[i]) continue;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
            {
                if (!m.Fits(tray[i], r, c)) continue;
                int open = 0;
                for (auto [br, bc] : Model::Cells(tray[i], r, c))
                    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    {
                        const int nr = br + dr, nc = bc + dc;
                        open += nr >= 0 && nc >= 0 && nr < kSide && nc < kSide && !m.busy[nr][nc];
                    }
                const int value = m.LinesAfter(tray[i], r, c) * 1000 + open;
                if (value > bestValue)
                {
                    bestValue = value;
                    best = Drop{i, r, c};
                }
            }
    }
    return best;
}

class ClassicPlayEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tessel_play_e2e_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // A fresh game (a new preferences folder) driven by `moves`, ending with a dump.
    Seen Run(const std::string& moves, const std::string& tail = "")
    {
        fs::remove_all(P("data"));
        std::ofstream(P("script.txt")) << "setpref tutorial int 1\nsetpref DailyBonusDay string 2026-03-10\n"
                                          "frames 30\nclick Canvas/MainMenu/Frame/Classic\n"
                                          "wait 1\n"
                                       << moves << tail << "dump " << P("dump.json") << "\n";
        const std::string cmd = std::string("'") + TESSEL_BINARY_DIR "/app/tessel' --headless --seed 11 " +
                                "--now 2026-03-10T12:00:00 --size 270x480 --data '" + P("data") +
                                "' --script '" + P("script.txt") + "' >'" + P("out.txt") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "tessel failed";
        std::ifstream in(P("dump.json"));
        return Read(nlohmann::json::parse(in, nullptr, false));
    }

    static Rect RectOf(const nlohmann::json& o)
    {
        const auto& r = o["screenRect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }

    static Seen Read(const nlohmann::json& dump)
    {
        Seen seen;
        if (!dump.is_object()) return seen;
        const std::string cellPrefix = "Canvas/GameBoard/Frame/FieldManager/Field/Cell ";
        for (const auto& o : dump["objects"])
        {
            const std::string path = o["path"];
            const auto& comps = o["components"];
            const auto has = [&](const char* c)
            { return std::find(comps.begin(), comps.end(), c) != comps.end(); };
            if (path.rfind(cellPrefix, 0) == 0 && has("Cell"))
            {
                int r = 0, c = 0;
                std::sscanf(path.c_str() + cellPrefix.size(), "%d, %d", &r, &c);
                seen.busy[r][c] = o["state"]["busy"].get<bool>();
                seen.cells[r][c] = RectOf(o);
            }
            else if (has("ShapeDraggable") && o["activeInHierarchy"].get<bool>() &&
                     path.find("/CellDecks/CellDeck ") != std::string::npos)
            {
                Piece p;
                p.rect = RectOf(o);
                for (const auto& b : o["state"]["blocks"])
                    p.blocks.emplace_back(b["x"].get<int>(), b["y"].get<int>());
                seen.tray.push_back(p);
            }
            else if (has("LevelManager"))
                seen.level = o["state"];
            else if (has("MenuManager"))
                for (const auto& popup : o["state"]["popupStack"])
                    seen.failedShown = seen.failedShown || popup["name"] == "FailedClassic";
            else if (has("FailedClassic"))
                seen.failed = o["state"];
        }
        return seen;
    }

    // down on the piece, two moves to where its blocks sit over the target cells, up there.
    static std::string DropScript(const Seen& seen, const Piece& p, int row, int column)
    {
        float x = 0, y = 0;
        for (auto [r, c] : Model::Cells(p, row, column))
        {
            x += seen.cells[r][c].cx();
            y += seen.cells[r][c].cy();
        }
        x /= static_cast<float>(p.blocks.size());
        y = y / static_cast<float>(p.blocks.size()) + kLift;
        std::ostringstream s;
        s << "down " << p.rect.cx() << " " << p.rect.cy() << "\n"
          << "move " << (p.rect.cx() + x) / 2 << " " << (p.rect.cy() + y) / 2 << "\n"
          << "move " << x << " " << y << "\nmove " << x << " " << y << "\nup " << x << " " << y << "\n"
          << "wait 0.4\n";
        return s.str();
    }

    fs::path dir;
};

TEST_F(ClassicPlayEndToEnd, DraggedPiecesFillClearAndScoreUntilTheBoardIsLost)
{
    Model model;
    std::string moves;
    Seen seen = Run(moves);
    ASSERT_EQ(seen.level["gameStatus"], "Playing");
    bool lost = false;
    for (int deal = 0; deal < 25 && !lost; ++deal)
    {
        SCOPED_TRACE("deal " + std::to_string(deal));
        ASSERT_EQ(seen.tray.size(), 3u) << "a new deal fills the three slots";
        const std::vector<Piece> tray = seen.tray;
        std::vector<bool> used(tray.size(), false);
        for (size_t n = 0; n < tray.size(); ++n)
        {
            const auto drop = Choose(model, tray, used);
            if (!drop)
            {
                lost = true;
                break;
            }
            used[drop->piece] = true;
            moves += DropScript(seen, tray[drop->piece], drop->row, drop->column);
            model.Place(tray[drop->piece], drop->row, drop->column);
        }
        // A lost board fills up, offers a continue for a few seconds and ends; otherwise the next deal is in
        // the tray.
        seen = Run(moves, lost ? "wait 9\n" : "");
        EXPECT_EQ(seen.level["score"], model.score);
        EXPECT_EQ(seen.level["comboCounter"], model.combo);
        EXPECT_EQ(seen.level["missCounter"], model.misses);
        if (!lost)
        {
            ASSERT_EQ(seen.busy, model.busy) << "the grid is not what the drops and clears give";
            ASSERT_EQ(seen.level["gameStatus"], "Playing");
        }
    }
    ASSERT_TRUE(lost) << "the game went on longer than expected";
    EXPECT_EQ(seen.level["gameStatus"], "Failed");
    EXPECT_EQ(seen.level["endsSinceLoad"], 1);
    EXPECT_TRUE(seen.failedShown);
    // The first game of a fresh store is a new best, shown on the card.
    EXPECT_EQ(seen.failed["score"], model.score);
    EXPECT_EQ(seen.failed["newBest"], model.score > 0);
    RecordProperty("moves", model.moves);
    RecordProperty("clears", model.clears);
    RecordProperty("bestCombo", model.bestCombo);
    RecordProperty("score", model.score);
    // A real game: blocks placed, lines cleared, combos counted.
    EXPECT_GT(model.moves, 6);
    EXPECT_GT(model.clears, 0);
    EXPECT_GT(model.score, 0);
}
} // namespace
