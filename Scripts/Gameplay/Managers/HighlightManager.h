#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/pool/ObjectPool.h"
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;
class Prefab;
class RectTransform;
} // namespace engine
namespace Tessel::Scripts::LevelsData
{
class ItemTemplate;
}
namespace Tessel::Scripts::Gameplay
{
class Cell;
class Item;
class Shape;
class ShapeDraggable;
namespace FX
{
class Outline;
}
} // namespace Tessel::Scripts::Gameplay

namespace Tessel::Scripts::Gameplay::Managers
{
// The placement preview of the piece being dragged: the cells under its blocks shown faintly (drop
// preview), the filled cells of every line the drop would complete repainted in the piece's colour (line
// preview) and a glowing frame around each such line. Releasing the piece places it on exactly the cells held
// here. Cells are held weakly: a grid rebuilt under a held piece reads as gone, never as freed memory.
class HighlightManager : public engine::Component
{
public:
    using CellLine = std::vector<Cell*>;
    using OutlinePool = engine::ObjectPool<engine::WeakRef<engine::GameObject>>;

    // The frame reaches this far beyond the centres of a line's end cells, on every side (85 each way).
    static constexpr float kOutlineMargin = 170;
    static constexpr int kPoolCapacity = 10;
    static constexpr int kPoolMaxSize = 10000;

    // Bounds of cell centres in a UI root's local space.
    struct CanvasBounds
    {
        engine::Vector2 min{0, 0};
        engine::Vector2 max{0, 0};
        engine::Vector2 size{0, 0};
        engine::Vector2 center{0, 0};
    };

    struct HighlightedCell
    {
        engine::WeakRef<Cell> cell;
        engine::WeakRef<Item> item;
    };

    // The drop preview in insertion order: the first entry belongs to the piece's first active block.
    std::vector<HighlightedCell> highlightedCells;
    // The lines painted as line preview.
    std::vector<std::vector<engine::WeakRef<Cell>>> highlightedFillCells;
    std::vector<engine::WeakRef<FX::Outline>> activeOutlines;
    const engine::Prefab* outlineTemplate = nullptr;
    // The root in whose local space the frames are placed (the game canvas).
    engine::WeakRef<engine::RectTransform> uiRoot;
    // A line's frame, keyed by the line (its first and last cell): row 0 and column 0 start at the same cell
    // and still need a frame each.
    std::map<std::pair<const Cell*, const Cell*>, engine::WeakRef<FX::Outline>> lineToOutlineMap;
    std::unique_ptr<OutlinePool> outlinePool;

    void HighlightCell(Cell* cell, Item* item);
    void HighlightFill(const std::vector<CellLine>& filledCells,
                       const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate);
    void HighlightFillLine(const CellLine& cells, const std::shared_ptr<LevelsData::ItemTemplate>& tpl);
    void UpdateOutline(FX::Outline* outline, const engine::Color& color, const CellLine& cells);
    void ClearAllHighlights();
    void ClearOutline();
    // The drop preview's live entries, in order; none when any of its cells is gone (the grid was rebuilt).
    std::vector<std::pair<Cell*, Item*>> GetHighlightedCells() const;
    bool HasHighlightedCells() const { return !highlightedCells.empty(); }
    // True when the preview already shows exactly this drop (cells, blocks, order) and these lines: a piece
    // held still over the same cells needs no repaint.
    bool Shows(const std::vector<std::pair<Cell*, Item*>>& drop, const std::vector<CellLine>& lines) const;
    // Handler of ShapePlaced: forgets the preview without touching the cells.
    void OnShapePlaced(Shape* shape);
    void OnDragEndedWithoutPlacement();

    // The one drag allowed at a time: the preview belongs to the piece that claimed it until it lets go.
    bool TryClaim(ShapeDraggable* dragger);
    void Release(ShapeDraggable* dragger);
    ShapeDraggable* Owner() const;

    // Bounds of the cells' centres (world positions) in `uiRoot`'s local space; with no cells (or no root)
    // min is the largest float and max its negative.
    static CanvasBounds GetMinMaxAndSizeForCanvas(const std::vector<Cell*>& cells,
                                                  const engine::RectTransform* uiRoot);

    void DumpState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreatePool();
    engine::WeakRef<ShapeDraggable> _owner;
};
} // namespace Tessel::Scripts::Gameplay::Managers
