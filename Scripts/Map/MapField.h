#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include <array>
#include <memory>
#include <vector>

namespace engine
{
class Prefab;
} // namespace engine

namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
}
namespace Tessel::Scripts::Gameplay
{
class Cell;
}
namespace Tessel::Scripts::GUI
{
class CustomButton;
}

namespace Tessel::Scripts::Map
{
// The tiled map: the page of level cells that holds the current level, drawn with the board's own cells, and
// one Play button for the current level. Completed cells can be tapped to play their level again. The page is
// rebuilt each time the map opens.
class MapField : public engine::Component
{
public:
    enum class CellState
    {
        Locked,
        Unlocked,
        Current,
    };

    const engine::Prefab* rowTemplate = nullptr;
    const engine::Prefab* cellTemplate = nullptr;
    int lastRow = 6;
    int maxLevelsInRow = 8;
    int maxRows = 8;
    int top = 0;
    engine::WeakRef<GUI::CustomButton> backButton;
    // [0] a completed collecting level, [1] any other completed level, [2] the current level.
    std::array<std::shared_ptr<LevelsData::ItemTemplate>, 3> mapItemTemplate;
    engine::WeakRef<GUI::CustomButton> levelButton;
    std::vector<engine::WeakRef<Gameplay::Cell>> cells;

    // Builds the page of the current level out of `levels` levels and marks its cells.
    void SetLevels(int levels);
    // Plays the current level, or the last one once every level is won.
    static void MapStart();
    int GetCurrentSegment(int currentLevel) const;
    // Cells per page; a row or page size of 0 in the settings counts as 1.
    int PageSize() const;
    // Cells in a row as the page is laid out: `maxLevelsInRow`, or on a landscape screen the longer of it
    // and `maxRows`.
    int RowLength() const;
    // The level the current page starts with and how many of its cells exist.
    int FirstLevel() const { return _start; }
    int CellCount() const { return _count; }
    CellState StateOf(int levelNumber) const;
    // A tapped cell: plays its level when it is unlocked.
    void OpenLevel(int levelNumber);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static bool IsLandscapeScreen();
    void Clear(bool now);
    void MarkCell(Gameplay::Cell* cell, int levelNumber, int current);
    void FitWidth(int perRow);

    int _start = 1;
    int _count = 0;
    int _levels = 0;
    bool _landscape = false;
    float _fittedWidth = 0;
};
} // namespace Tessel::Scripts::Map
