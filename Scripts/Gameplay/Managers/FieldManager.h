#pragma once
#include "Scripts/Gameplay/Model/Board.h"
#include "Scripts/Gameplay/VirtualFieldState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include <vector>

namespace engine
{
class Prefab;
class RectTransform;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class Level;
class LevelRow;
} // namespace Tessel::Scripts::LevelsData
namespace Tessel::Scripts::Gameplay
{
class Cell;
class Item;
class ItemFactory;
class Shape;
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::Managers
{
// The grid: builds the cells from a level or a saved game, sizes them to the field, and answers where pieces
// fit and which lines are full. Rows count from the top, columns from the left.
class FieldManager : public engine::Component
{
public:
    using CellLine = std::vector<Cell*>;

    // The rectangle holding the cells; carries the grid layout.
    engine::WeakRef<engine::RectTransform> field;
    const engine::Prefab* gridCellTemplate = nullptr;
    // [row][column]; replaced on every generation.
    std::vector<std::vector<engine::WeakRef<Cell>>> cells;
    engine::WeakRef<engine::RectTransform> outline;
    engine::WeakRef<ItemFactory> itemFactory;
    float _cellSize = 0;

    void Generate(const LevelsData::Level* level);
    void GenerateField(int rows, int columns);
    void RestoreFromState(const std::vector<LevelsData::LevelRow>* levelRows);

    // Full rows (top to bottom), then full columns (left to right). A crossing cell is in both.
    std::vector<CellLine> GetFilledLines(bool preview = false, bool merge = false) const;
    std::vector<CellLine> GetFilledLinesHorizontal(bool preview) const;
    std::vector<CellLine> GetFilledLinesVertical(bool preview) const;

    bool CanPlaceShape(const Shape& shape) const;
    bool CanPlaceShape(const std::vector<engine::Vector2Int>& blocks) const;
    bool CanPlaceShapeAt(const std::vector<Item*>& items, int offsetX, int offsetY) const;
    bool CanPlaceShapeAt(const std::vector<engine::Vector2Int>& blocks, int offsetX, int offsetY) const;

    Cell* GetCenterCell() const;
    void ShowOutline(bool show);
    const std::vector<std::vector<engine::WeakRef<Cell>>>& GetAllCells() const { return cells; }
    std::vector<Cell*> GetEmptyCells() const;
    float GetCellSize() const { return _cellSize; }
    std::vector<Cell*> GetTutorialLine() const;
    VirtualFieldState CloneFieldState() const;
    // The grid as the rules see it: with `preview`, a square in drop preview counts as filled and one being
    // cleared as free.
    Model::Board GetBoard(bool preview = false) const;

    int Rows() const { return static_cast<int>(cells.size()); }
    int Columns() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    // None outside the grid.
    Cell* GetCell(int row, int column) const;

    void DumpState(nlohmann::json& state) const override;
};
} // namespace Tessel::Scripts::Gameplay::Managers
