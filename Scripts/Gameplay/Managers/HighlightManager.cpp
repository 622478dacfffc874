/*
 * Shows where a held piece would land and which lines it would complete, with pooled outlines
 * around those lines. HighlightCell should run before HighlightFill, because the line paint leaves
 * out cells already recorded under the piece. ClearAllHighlights resets the painted cells along
 * with the records, while a placement drops only the records and outlines. Separately, TryClaim
 * and Release let one dragging piece at a time own the preview.
 */
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "Scripts/LevelsData/ItemTemplate.h"
#include "Scripts/System/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using System::EventManager;

namespace
{
// Subscribe and Unsubscribe both build their callback here, so they name the same object and
// method.
System::Callback<Shape*> PlacedCallback(HighlightManager* self)
{
    return {self, &HighlightManager::OnShapePlaced};
}

using GridPlaces = std::map<const Cell*, std::pair<int, int>>;

// Row and column of every cell of the scene's grid, for the dump.
GridPlaces MapGrid()
{
    GridPlaces places;
    const FieldManager* field = engine::FindObjectOfType<FieldManager>();
    // Without a field the map stays empty, and the dump then gives every cell the place -1, -1.
    if (!field) return places;
    for (int i = 0; i < field->Rows(); ++i)
        for (int j = 0; j < field->Columns(); ++j)
            if (const Cell* cell = field->GetCell(i, j)) places[cell] = {i, j};
    return places;
}

// A null cell, or one that belongs to an earlier grid, is not in the map and reads as -1, -1.
std::pair<int, int> GridPlace(const GridPlaces& places, const Cell* cell)
{
    auto it = places.find(cell);
    return it == places.end() ? std::pair<int, int>{-1, -1} : it->second;
}
} // namespace

void HighlightManager::OnEnable()
{
    EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced).Subscribe(PlacedCallback(this));
    // The pool survives being disabled, so enabling again reuses it.
    if (!outlinePool) CreatePool();
}

void HighlightManager::OnDisable()
{
    EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced).Unsubscribe(PlacedCallback(this));
}

// Pooled objects are created under this object, switched on when taken and off when returned.
// Without a template the create step yields an empty reference, which is why the other steps test
// it. The callbacks capture `this`, so the pool must not outlive the manager.
void HighlightManager::CreatePool()
{
    outlinePool = std::make_unique<OutlinePool>(
        [this]() -> engine::WeakRef<engine::GameObject>
        { return outlineTemplate ? engine::Instantiate(*outlineTemplate, gameObject()) : nullptr; },
        [](engine::WeakRef<engine::GameObject>& go)
        {
            if (go) go->SetActive(true);
        },
        [](engine::WeakRef<engine::GameObject>& go)
        {
            if (go) go->SetActive(false);
        },
        [](engine::WeakRef<engine::GameObject>& go)
        {
            if (go) engine::Object::Destroy(go.Get());
        },
        true, kPoolCapacity, kPoolMaxSize);
}

void HighlightManager::HighlightCell(Cell* cell, Item* item)
{
    if (!cell) return;
    for (const HighlightedCell& entry : highlightedCells)
        if (entry.cell.Get() == cell) return; // a cell keeps the first block over it
    // The order of entries matters: Shows compares them with a drop index by index.
    highlightedCells.push_back({cell, item});
    cell->HighlightCell(item ? item->itemTemplate : nullptr);
}

void HighlightManager::HighlightFill(const std::vector<CellLine>& filledCells,
                                     const std::shared_ptr<LevelsData::ItemTemplate>& itemTemplate)
{
    // Empty lines are left out here and in Shows alike, so the two agree on the number of lines.
    for (const CellLine& line : filledCells)
        if (!line.empty()) HighlightFillLine(line, itemTemplate);
}

void HighlightManager::HighlightFillLine(const CellLine& cells,
                                         const std::shared_ptr<LevelsData::ItemTemplate>& tpl)
{
    if (cells.empty()) return;
    if (!outlinePool) CreatePool();
    // The two end cells identify a line. In an 8 x 8 grid row 0 and column 0 share the corner (0,
    // 0) but end at (0, 7) and (7, 0), so they get separate outlines. Painting the same line again
    // finds its outline and takes no second one from the pool.
    const std::pair<const Cell*, const Cell*> key{cells.front(), cells.back()};
    FX::Outline* outline = nullptr;
    if (auto it = lineToOutlineMap.find(key); it != lineToOutlineMap.end()) outline = it->second.Get();
    // Also reached when the mapped outline has been destroyed; the map entry is then overwritten.
    // The map and `activeOutlines` gain the new outline together, and an object without an Outline
    // goes straight back to the pool.
    if (!outline)
    {
        engine::GameObject* go = outlinePool->Get().Get();
        outline = go ? go->GetComponent<FX::Outline>() : nullptr;
        if (outline)
        {
            lineToOutlineMap[key] = outline;
            activeOutlines.emplace_back(outline);
        }
        else if (go)
            outlinePool->Release(go);
    }

    // Stored weakly because the grid can be rebuilt while the preview is up. A line already
    // recorded is not added twice, which would upset the count in Shows.
    std::vector<engine::WeakRef<Cell>> weakLine(cells.begin(), cells.end());
    if (std::find(highlightedFillCells.begin(), highlightedFillCells.end(), weakLine) ==
        highlightedFillCells.end())
        highlightedFillCells.push_back(weakLine);

    for (Cell* cell : cells)
    {
        if (!cell) continue;
        // Cells under the piece keep the look HighlightCell gave them.
        const bool underPiece =
            std::any_of(highlightedCells.begin(), highlightedCells.end(),
                        [cell](const HighlightedCell& e) { return e.cell.Get() == cell; });
        if (!underPiece) cell->HighlightCellFill(tpl);
    }
    if (outline) UpdateOutline(outline, tpl ? tpl->topColor : engine::Color::White(), cells);
}

void HighlightManager::UpdateOutline(FX::Outline* outline, const engine::Color& color, const CellLine& cells)
{
    if (!outline) return;
    const CanvasBounds bounds = GetMinMaxAndSizeForCanvas(cells, uiRoot.Get());
    // Bounds run between cell positions, not cell edges. A row with positions from (-30, 10) to
    // (30, 10) has size (60, 0) and passes, since one nonzero axis is enough. A line of one cell,
    // or a missing `uiRoot`, gives (0, 0) and its outline is given back below.
    if (!cells.empty() && bounds.size != engine::Vector2{0, 0})
    {
        // The margin is added once to each full dimension, not once per side.
        outline->Init({bounds.center.x, bounds.center.y, 0},
                      {bounds.size.x + kOutlineMargin, bounds.size.y + kOutlineMargin}, color);
        return;
    }
    // The outline must leave both records after its release; if it stayed in `activeOutlines`,
    // ClearOutline would release it a second time.
    if (outlinePool) outlinePool->Release(outline->gameObject());
    std::erase_if(activeOutlines, [outline](const auto& o) { return o.Get() == outline; });
    for (auto it = lineToOutlineMap.begin(); it != lineToOutlineMap.end();)
        it = it->second.Get() == outline ? lineToOutlineMap.erase(it) : std::next(it);
}

// The cells are reset while the lists still name them, and the lists are emptied afterwards. A
// cell that lies both in a line and under the piece is cleared twice.
void HighlightManager::ClearAllHighlights()
{
    // Cells of a grid destroyed meanwhile read as none and are skipped.
    for (const auto& line : highlightedFillCells)
        for (const auto& cell : line)
            if (Cell* c = cell.Get()) c->ClearCell();
    highlightedFillCells.clear();
    for (const HighlightedCell& entry : highlightedCells)
        if (Cell* c = entry.cell.Get()) c->ClearCell();
    ClearOutline();
    highlightedCells.clear();
}

void HighlightManager::ClearOutline()
{
    // Outlines destroyed in the meantime are skipped. Both records are then emptied together, so
    // no line can find an outline that is back in the pool.
    for (const auto& outline : activeOutlines)
        if (FX::Outline* o = outline.Get(); o && outlinePool) outlinePool->Release(o->gameObject());
    activeOutlines.clear();
    lineToOutlineMap.clear();
}

// All or nothing: one lost cell empties the whole result. Items, by contrast, may come back as
// null in a pair.
std::vector<std::pair<Cell*, Item*>> HighlightManager::GetHighlightedCells() const
{
    std::vector<std::pair<Cell*, Item*>> out;
    out.reserve(highlightedCells.size());
    for (const HighlightedCell& entry : highlightedCells)
    {
        Cell* cell = entry.cell.Get();
        // A grid rebuilt under the held piece: its old cells are gone or on their way out, and a partial
        // preview is no preview.
        if (!cell || cell->gameObject()->isPendingDestroy()) return {};
        out.emplace_back(cell, entry.item.Get());
    }
    return out;
}

// Tells whether the preview on display is exactly this drop with these lines, in the same order.
// An empty drop never matches, even when nothing is highlighted.
bool HighlightManager::Shows(const std::vector<std::pair<Cell*, Item*>>& drop,
                             const std::vector<CellLine>& lines) const
{
    if (drop.empty() || drop.size() != highlightedCells.size()) return false;
    for (size_t k = 0; k < drop.size(); ++k)
        if (highlightedCells[k].cell.Get() != drop[k].first ||
            highlightedCells[k].item.Get() != drop[k].second)
            return false;
    // Counts the non-empty lines matched so far. With two lines recorded and one passed in, it
    // ends at 1 and the final comparison with 2 fails.
    size_t painted = 0;
    for (const CellLine& line : lines)
    {
        if (line.empty()) continue;
        if (painted >= highlightedFillCells.size()) return false;
        const auto& shown = highlightedFillCells[painted++];
        if (shown.size() != line.size()) return false;
        for (size_t k = 0; k < line.size(); ++k)
            if (shown[k].Get() != line[k]) return false;
    }
    return painted == highlightedFillCells.size() && activeOutlines.size() == lineToOutlineMap.size();
}

// Forgets the cells without calling ClearCell, so a later ClearAllHighlights cannot reset the
// squares the piece has just been placed on.
void HighlightManager::OnShapePlaced(Shape* /*shape*/)
{
    highlightedFillCells.clear();
    highlightedCells.clear();
    ClearOutline();
}

// Only the outlines go; the cell records stay until ClearAllHighlights or a placement empties
// them.
void HighlightManager::OnDragEndedWithoutPlacement()
{
    ClearOutline();
}

bool HighlightManager::TryClaim(ShapeDraggable* dragger)
{
    // Asks Owner() and not `_owner`, so a piece that is no longer dragging does not block the next
    // one. Claiming again by the present owner succeeds.
    ShapeDraggable* owner = Owner();
    if (owner && owner != dragger) return false;
    _owner.Reset(dragger);
    return true;
}

void HighlightManager::Release(ShapeDraggable* dragger)
{
    // Compares the stored reference, because a piece letting go may already have stopped dragging
    // and Owner() would then report none. A call from any other piece changes nothing.
    if (_owner.Get() == dragger) _owner.Reset();
}

ShapeDraggable* HighlightManager::Owner() const
{
    ShapeDraggable* owner = _owner.Get();
    // A piece that was switched off without letting go holds nothing.
    return owner && owner->isActiveAndEnabled() && owner->IsDragging() ? owner : nullptr;
}

HighlightManager::CanvasBounds
HighlightManager::GetMinMaxAndSizeForCanvas(const std::vector<Cell*>& cells,
                                            const engine::RectTransform* uiRoot)
{
    constexpr float kBig = std::numeric_limits<float>::max();
    CanvasBounds out;
    // Starting from reversed extremes lets the first cell replace both corners.
    out.min = {kBig, kBig};
    out.max = {-kBig, -kBig};
    bool any = false;
    if (uiRoot)
        for (const Cell* cell : cells)
        {
            if (!cell) continue;
            // Positions are measured in the local space of `uiRoot`, and the depth is dropped.
            const engine::Vector3 local = uiRoot->InverseTransformPoint(cell->transform()->position());
            out.min = glm::min(out.min, engine::Vector2{local.x, local.y});
            out.max = glm::max(out.max, engine::Vector2{local.x, local.y});
            any = true;
        }
    // For positions (-30, 10) and (30, 10) this gives size (60, 0) and centre (0, 10). With no
    // cell measured the subtraction leaves the float range, so both values are overwritten below.
    out.size = out.max - out.min;
    out.center = (out.min + out.max) * 0.5f;
    if (!any)
    {
        // Nothing measured: keep the start values, and a size and centre that read as nothing to frame.
        out.size = {0, 0};
        out.center = {0, 0};
    }
    return out;
}

void HighlightManager::DumpState(nlohmann::json& state) const
{
    // Built once per dump, so the grid is not searched again for each cell.
    const GridPlaces places = MapGrid();
    nlohmann::json preview = nlohmann::json::array();
    for (const HighlightedCell& entry : highlightedCells)
    {
        const Cell* cell = entry.cell.Get();
        const auto [row, column] = GridPlace(places, cell);
        // `alive` separates two cases that share the place -1, -1: a destroyed cell and a living
        // one outside the current grid.
        preview.push_back({{"row", row}, {"column", column}, {"alive", cell != nullptr}});
    }
    state["previewCells"] = std::move(preview);
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& line : highlightedFillCells)
    {
        nlohmann::json cellsJson = nlohmann::json::array();
        for (const auto& cell : line)
        {
            const auto [row, column] = GridPlace(places, cell.Get());
            cellsJson.push_back({row, column});
        }
        lines.push_back(std::move(cellsJson));
    }
    state["previewLines"] = std::move(lines);
    nlohmann::json frames = nlohmann::json::array();
    for (const auto& outline : activeOutlines)
        if (const FX::Outline* o = outline.Get())
        {
            nlohmann::json frame;
            o->DumpState(frame);
            frames.push_back(std::move(frame));
        }
    state["frames"] = std::move(frames);
    // Follows Owner(), so a stored claim whose piece is inactive or not dragging reads as false.
    state["dragging"] = Owner() != nullptr;
}
} // namespace Tessel::Scripts::Gameplay::Managers
