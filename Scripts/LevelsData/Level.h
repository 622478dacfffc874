#pragma once
#include "Scripts/LevelsData/BonusItemTemplate.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "Scripts/LevelsData/LevelTypeScriptable.h"
#include "Scripts/LevelsData/Target.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Color.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Scripts::LevelsData
{
// A level: the starting board (grid size, pre-filled cells and their bonuses, disabled and highlighted
// cells), its type with targets and popups, and its countdown. Play only reads it; the writers are the
// editor's.
class Level : public engine::DataAsset
{
public:
    // A grid is at most this many cells a side: content or a save asking for more is refused, so a
    // mistyped or hostile size cannot build millions of cells.
    static constexpr int MaxSide = 32;
    static constexpr int DefaultSide = 8;

    int rows = DefaultSide;
    int columns = DefaultSide;
    std::vector<LevelRow> levelRows;
    std::shared_ptr<LevelTypeScriptable> levelType;
    bool enableTimer = false;
    int timerDuration = 120;
    std::map<std::string, int> bonusItemColors; // colour (html) → count; not read by play
    std::vector<Target> targetInstance;
    float emptyCellPercentage = 10;

    // The digits of the asset's name joined and parsed ("Level_12" → 12, "Level2_5" → 25), or -1 with a
    // warning.
    int Number() const { return GetLevelNum(); }
    int GetLevelNum() const;

    // Gives the level `rows` empty rows unless it already has exactly that many.
    void InitializeIfNeeded();

    std::shared_ptr<ItemTemplate> GetItem(int row, int column) const;
    void SetItem(int row, int column, std::shared_ptr<ItemTemplate> item);
    bool GetBonus(int row, int col) const;
    void SetBonus(int row, int column, bool bonus);
    bool IsDisabled(int row, int column) const;
    bool IsCellHighlighted(int row, int column) const;
    void DisableCellToggle(int row, int column);
    void HighlightCellToggle(int row, int column);
    // Sizes outside 0 to MaxSide are clamped.
    void Resize(int newRows, int newColumns);
    void UpdateTargets();

    void Read(const nlohmann::json& json) override;

private:
    bool Inside(int row, int column) const;
    void Toggle(std::vector<bool> LevelRow::*flags, int row, int column);
};
} // namespace Tessel::Scripts::LevelsData
