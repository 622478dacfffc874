#pragma once
// What the end-to-end games share: the board as the dump shows it, the rules a test replays the drops with,
// the choice of a drop, and the drag that makes it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ScriptedPlay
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

// The game screen of a dump: the grid, its squares on screen, the tray and the level manager's state.
struct Screen
{
    Board busy{};
    std::array<std::array<Rect, kSide>, kSide> cells{};
    std::vector<Piece> tray;
    nlohmann::json level;

    static Rect RectOf(const nlohmann::json& o)
    {
        const auto& r = o["screenRect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    static bool Has(const nlohmann::json& o, const char* component)
    {
        const auto& comps = o["components"];
        return std::find(comps.begin(), comps.end(), component) != comps.end();
    }
    // Takes what `o` shows of the game screen; false for an object that is none of it.
    bool Read(const nlohmann::json& o)
    {
        static const std::string cellPrefix = "Canvas/GameBoard/Frame/FieldManager/Field/Cell ";
        const std::string path = o["path"];
        if (path.rfind(cellPrefix, 0) == 0 && Has(o, "Cell"))
        {
            int r = 0, c = 0;
            if (std::sscanf(path.c_str() + cellPrefix.size(), "%d, %d", &r, &c) == 2 && r >= 0 && c >= 0 &&
                r < kSide && c < kSide)
            {
                busy[r][c] = o["state"]["busy"].get<bool>();
                cells[r][c] = RectOf(o);
            }
            return true;
        }
        if (Has(o, "ShapeDraggable") && o["activeInHierarchy"].get<bool>() &&
            path.find("/CellDecks/CellDeck ") != std::string::npos)
        {
            Piece p;
            p.rect = RectOf(o);
            for (const auto& b : o["state"]["blocks"])
                p.blocks.emplace_back(b["x"].get<int>(), b["y"].get<int>());
            tray.push_back(p);
            return true;
        }
        if (Has(o, "LevelManager"))
        {
            level = o["state"];
            return true;
        }
        return false;
    }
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
    static int Full(const Board& b, std::vector<int>* rows = nullptr, std::vector<int>* columns = nullptr)
    {
        int lines = 0;
        for (int k = 0; k < kSide; ++k)
        {
            bool fullRow = true, fullColumn = true;
            for (int j = 0; j < kSide; ++j)
            {
                fullRow = fullRow && b[k][j];
                fullColumn = fullColumn && b[j][k];
            }
            if (fullRow && rows) rows->push_back(k);
            if (fullColumn && columns) columns->push_back(k);
            lines += fullRow + fullColumn;
        }
        return lines;
    }
    int LinesAfter(const Piece& p, int row, int column) const
    {
        Board b = busy;
        for (auto [r, c] : Cells(p, row, column))
            b[r][c] = true;
        return Full(b);
    }
    // Free squares next to the piece's blocks, once dropped there.
    int OpenAround(const Piece& p, int row, int column) const
    {
        int open = 0;
        for (auto [br, bc] : Cells(p, row, column))
            for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            {
                const int nr = br + dr, nc = bc + dc;
                open += nr >= 0 && nc >= 0 && nr < kSide && nc < kSide && !busy[nr][nc];
            }
        return open;
    }
    void Place(const Piece& p, int row, int column)
    {
        for (auto [r, c] : Cells(p, row, column))
            busy[r][c] = true;
        std::vector<int> rows, columns;
        const int lines = Full(busy, &rows, &columns);
        for (int r : rows)
            for (int j = 0; j < kSide; ++j)
                busy[r][j] = false;
        for (int c : columns)
            for (int j = 0; j < kSide; ++j)
                busy[j][c] = false;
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

// The unused piece and square that `value(model, piece, row, column)` rates highest.
template <class Value>
std::optional<Drop> Choose(const Model& m, const std::vector<Piece>& tray, const std::vector<bool>& used,
                           Value value)
{
    std::optional<Drop> best;
    int bestValue = 0;
    for (size_t i = 0; i < tray.size(); ++i)
    {
        if (used[i]) continue;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
            {
                if (!m.Fits(tray[i], r, c)) continue;
                const int v = value(m, tray[i], r, c);
                if (!best || v > bestValue)
                {
                    bestValue = v;
                    best = Drop{i, r, c};
                }
            }
    }
    return best;
}

// Down on the piece, two moves to where its blocks sit over the target squares, up there.
inline std::string DropScript(const Screen& screen, const Piece& p, int row, int column)
{
    float x = 0, y = 0;
    for (auto [r, c] : Model::Cells(p, row, column))
    {
        x += screen.cells[r][c].cx();
        y += screen.cells[r][c].cy();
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
// Drops the tray's pieces one by one, each where `value` rates highest, adding their drags to `moves`, until
// every piece is down or `stop(model)` holds; false when a piece had nowhere to go.
template <class Value, class Stop>
bool DropTray(Model& model, const Screen& screen, Value value, Stop stop, std::string& moves)
{
    const std::vector<Piece> tray = screen.tray;
    std::vector<bool> used(tray.size(), false);
    for (size_t n = 0; n < tray.size() && !stop(model); ++n)
    {
        const auto drop = Choose(model, tray, used, value);
        if (!drop) return false;
        used[drop->piece] = true;
        moves += DropScript(screen, tray[drop->piece], drop->row, drop->column);
        model.Place(tray[drop->piece], drop->row, drop->column);
    }
    return true;
}

// A game run in a folder of its own, removed after the test.
class PlayFolderTest : public ::testing::Test
{
protected:
    explicit PlayFolderTest(std::string prefix) : prefix(std::move(prefix)) {}
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    std::string prefix;
    std::filesystem::path dir;
};
} // namespace ScriptedPlay
