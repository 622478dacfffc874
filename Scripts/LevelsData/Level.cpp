/*
 * Stores a level's board, edits it cell by cell and loads it from JSON. The cell accessors first
 * check the position, so outside the grid a read gives empty or false and a write does nothing.
 * Flag and cell lists may be shorter than the grid is wide: reads treat the gap as empty, writes
 * fill it. Loading ends with either rows that match the grid exactly or an empty board.
 */
#include "Scripts/LevelsData/Level.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::LevelsData
{
using engine::JsonFields;

// Digits are collected from the whole name, so a number too large for int, as in
// "Level_99999999999", makes from_chars report an error and gives -1, as a name without digits
// does.
int Level::GetLevelNum() const
{
    std::string digits;
    for (char c : name())
        if (c >= '0' && c <= '9') digits += c;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    {
        engine::Log::Warning("Unable to parse the numeric part from the level name.");
        return -1;
    }
    return value;
}

void Level::InitializeIfNeeded()
{
    // Only the number of rows is compared, not their widths. On a mismatch all existing rows are
    // replaced, not extended.
    if (static_cast<int>(levelRows.size()) == rows) return;
    levelRows.assign(rows > 0 ? static_cast<size_t>(rows) : 0, LevelRow(columns));
}

bool Level::Inside(int row, int column) const
{
    // The last test matters because `rows` is a public field and can differ from the number of
    // rows stored.
    return row >= 0 && column >= 0 && row < rows && column < columns &&
           row < static_cast<int>(levelRows.size());
}

std::shared_ptr<ItemTemplate> Level::GetItem(int row, int column) const
{
    if (!Inside(row, column)) return nullptr;
    const auto& cells = levelRows[static_cast<size_t>(row)].cells;
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : nullptr;
}

void Level::SetItem(int row, int column, std::shared_ptr<ItemTemplate> item)
{
    if (!Inside(row, column)) return;
    LevelRow& r = levelRows[static_cast<size_t>(row)];
    // Growing to `columns` is enough to hold this column, since Inside has already proved column <
    // columns.
    if (static_cast<int>(r.cells.size()) <= column) r.cells.resize(static_cast<size_t>(columns));
    // Noted before the move below, which leaves `item` empty whatever it held.
    const bool clearBonus = !item;
    r.cells[static_cast<size_t>(column)] = std::move(item);
    // An emptied cell must not keep a bonus, or the flag would show up on the next item placed
    // there.
    if (clearBonus) SetBonus(row, column, false);
}

bool Level::GetBonus(int row, int col) const
{
    if (!Inside(row, col)) return false;
    const auto& flags = levelRows[static_cast<size_t>(row)].bonusItems;
    return col < static_cast<int>(flags.size()) && flags[static_cast<size_t>(col)];
}

void Level::SetBonus(int row, int column, bool bonus)
{
    if (!Inside(row, column)) return;
    auto& flags = levelRows[static_cast<size_t>(row)].bonusItems;
    if (static_cast<int>(flags.size()) <= column) flags.resize(static_cast<size_t>(columns), false);
    flags[static_cast<size_t>(column)] = bonus;
}

bool Level::IsDisabled(int row, int column) const
{
    return Inside(row, column) && levelRows[static_cast<size_t>(row)].IsDisabled(column);
}

bool Level::IsCellHighlighted(int row, int column) const
{
    return Inside(row, column) && levelRows[static_cast<size_t>(row)].IsHighlighted(column);
}

// The pointer to member lets the disabled and highlighted flags share one routine. With 3 flags
// stored in an 8-column row, toggling column 5 drops those 3 and sets only column 5, while
// toggling column 1 keeps the others.
void Level::Toggle(std::vector<bool> LevelRow::*flags, int row, int column)
{
    if (!Inside(row, column)) return;
    std::vector<bool>& f = levelRows[static_cast<size_t>(row)].*flags;
    if (static_cast<int>(f.size()) <= column)
        f.assign(static_cast<size_t>(columns), false); // a short row starts over, as authored
    f[static_cast<size_t>(column)] = !f[static_cast<size_t>(column)];
}

void Level::DisableCellToggle(int row, int column)
{
    Toggle(&LevelRow::disabled, row, column);
}
void Level::HighlightCellToggle(int row, int column)
{
    Toggle(&LevelRow::highlighted, row, column);
}

// Discards the whole board rather than cropping it. A request for 9 x 40 gives 9 empty rows of 32
// cells. Zero is accepted here, although Read replaces a grid with a zero side by the default.
void Level::Resize(int newRows, int newColumns)
{
    newRows = std::clamp(newRows, 0, MaxSide);
    newColumns = std::clamp(newColumns, 0, MaxSide);
    levelRows.assign(newRows > 0 ? static_cast<size_t>(newRows) : 0, LevelRow(newColumns));
    rows = newRows;
    columns = newColumns;
}

// Builds one fresh target for each kind the level type lists, dropping the old ones first. Without
// a level type the list ends up empty.
void Level::UpdateTargets()
{
    targetInstance.clear();
    if (!levelType) return;
    for (const auto& kind : levelType->targets)
        targetInstance.emplace_back(kind);
}

void Level::Read(const nlohmann::json& json)
{
    JsonFields::Read(json, "rows", rows);
    JsonFields::Read(json, "columns", columns);
    // One bad side resets both: 40 x 10 becomes 8 x 8, and authored rows of 10 cells then fail the
    // width check further down.
    if (rows < 1 || rows > MaxSide || columns < 1 || columns > MaxSide)
    {
        engine::Log::Warning("Level " + name() + ": a grid of " + std::to_string(rows) + " x " +
                             std::to_string(columns) + " is outside 1 to " + std::to_string(MaxSide) +
                             " a side; using " + std::to_string(DefaultSide) + " x " +
                             std::to_string(DefaultSide));
        rows = DefaultSide;
        columns = DefaultSide;
    }
    if (const auto it = json.find("levelRows"); it != json.end() && it->is_array())
    {
        levelRows.clear();
        for (const auto& r : *it)
            levelRows.push_back(LevelRow::FromJson(r));
    }
    levelType = engine::AssetDatabase::ReadReference<LevelTypeScriptable>(json, "levelType");
    JsonFields::Read(json, "enableTimer", enableTimer);
    JsonFields::Read(json, "timerDuration", timerDuration);
    if (const auto it = json.find("bonusItemColors"); it != json.end() && it->is_object())
        for (const auto& [colour, count] : it->items())
        {
            int n = 0;
            // Counts that are not integers, or that do not convert to int, are skipped without
            // failing the load.
            if (count.is_number_integer() && JsonFields::ToInt(count, n)) bonusItemColors[colour] = n;
        }
    if (const auto it = json.find("targetInstance"); it != json.end() && it->is_array())
    {
        targetInstance.clear();
        for (const auto& t : *it)
            targetInstance.push_back(Target::FromJson(t));
    }
    JsonFields::Read(json, "emptyCellPercentage", emptyCellPercentage);
    // Rows whose cells do not match the grid cannot be trusted: start from an empty board.
    bool rowsMatch = static_cast<int>(levelRows.size()) == rows;
    // A single row of the wrong width rejects the whole board, for example one of 7 cells in an 8
    // x 8 grid.
    for (const LevelRow& r : levelRows)
        rowsMatch = rowsMatch && static_cast<int>(r.cells.size()) == columns;
    if (!rowsMatch && !levelRows.empty())
        engine::Log::Warning("Level " + name() +
                             ": rows do not match its size; starting from an empty board");
    // Clearing is needed because InitializeIfNeeded looks only at the row count: 8 rows with one
    // too narrow would otherwise be kept.
    if (!rowsMatch) levelRows.clear();
    InitializeIfNeeded();
}
} // namespace Tessel::Scripts::LevelsData
