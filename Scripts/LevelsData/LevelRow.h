#pragma once
#include "Scripts/LevelsData/ItemTemplate.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
// One row of a board: the item kind of each column (none for empty), bonus, disabled and highlighted flags.
// Levels and saved games share it. `disabled` and `highlighted` may be shorter in authored levels: a missing
// entry reads as false.
class LevelRow
{
public:
    std::vector<std::shared_ptr<ItemTemplate>> cells;
    std::vector<bool> bonusItems;
    std::vector<bool> disabled;
    std::vector<bool> highlighted;

    LevelRow() = default;
    explicit LevelRow(int size);

    bool IsDisabled(int column) const { return Flag(disabled, column); }
    bool IsHighlighted(int column) const { return Flag(highlighted, column); }

    // Item kinds are written as their asset paths, empty cells as null; members in field order.
    static LevelRow FromJson(const nlohmann::json& json);
    void ToJson(nlohmann::json& out) const;

private:
    static bool Flag(const std::vector<bool>& flags, int column)
    {
        return column >= 0 && column < static_cast<int>(flags.size()) && flags[static_cast<size_t>(column)];
    }
};
} // namespace Tessel::Scripts::LevelsData
