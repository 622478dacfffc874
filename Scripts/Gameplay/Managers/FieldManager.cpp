/*
 * Builds the grid of cells from a level or a saved game, then answers which squares are free,
 * where a piece fits and which lines are full. Generate and RestoreFromState both go through
 * GenerateField, which replaces `cells`, and only then write contents into the new cells. The fit
 * and line queries keep no cached answer: they take a fresh Model::Board from GetBoard, let it do
 * the arithmetic and, for lines, turn the resulting bits back into Cell pointers. Cells are held
 * weakly, so code that walks the grid has to expect a missing one.
 */
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "Scripts/Gameplay/Cell.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "Scripts/Gameplay/Shape.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
namespace
{
// The combo frame reaches this far (in anchor fractions) beyond the field on every side.
constexpr float kOutlineMargin = 0.033f;

// Holds the manager weakly because it may be destroyed while the coroutine waits; in that case
// nothing is resized. The size is passed by value, so a later GenerateField does not alter a
// resize already waiting.
engine::Routine ResizeAfterPhysicsStep(engine::WeakRef<FieldManager> manager, engine::Vector2 size)
{
    co_await engine::WaitForFixedUpdate{};
    FieldManager* m = manager.Get();
    if (auto* rect = m ? engine::RectTransform::Of(m) : nullptr)
    {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
}

// A missing item counts as a block at the origin, so a block list built from items keeps one entry
// per item.
engine::Vector2Int PositionOf(const Item* item)
{
    return item ? item->GetPosition() : engine::Vector2Int{0, 0};
}
} // namespace

Cell* FieldManager::GetCell(int row, int column) const
{
    // The range test must come before the casts: a negative index turned into size_t would become
    // a huge one. Inside the grid the result can still be null, when the cell was destroyed or
    // never created.
    if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return nullptr;
    return cells[static_cast<size_t>(row)][static_cast<size_t>(column)].Get();
}

// Order matters here: old cells give up their custom items first, then their objects are switched
// off and destroyed, and only then is `cells` replaced. Afterwards the layout is set up for the
// new column count and one cell is instantiated per square.
void FieldManager::GenerateField(int rows, int columns)
{
    // Callers bound their sizes already; a grid past the bound would build millions of cells.
    if (rows > LevelsData::Level::MaxSide || columns > LevelsData::Level::MaxSide)
        engine::Log::Warning("FieldManager: a grid of " + std::to_string(rows) + " x " +
                             std::to_string(columns) + " is cut to " +
                             std::to_string(LevelsData::Level::MaxSide) + " a side");
    // The clamp also lifts negative sizes to 0, which the size_t casts below depend on.
    rows = std::clamp(rows, 0, LevelsData::Level::MaxSide);
    columns = std::clamp(columns, 0, LevelsData::Level::MaxSide);
    engine::RectTransform* fieldRect = field.Get();
    // This exit comes before the old grid is touched, so `cells` and `_cellSize` keep their
    // previous values.
    if (!fieldRect)
    {
        engine::Log::Error("FieldManager: no field rectangle to build the grid in");
        return;
    }
    // Old cells leave the layout at once (inactive) and are destroyed at the end of the frame.
    for (const auto& row : cells)
        for (const auto& cell : row)
            if (Cell* c = cell.Get()) c->ReleaseCustomItem();
    for (const auto& child : fieldRect->gameObject()->children())
    {
        child->SetActive(false);
        engine::Object::Destroy(child.get());
    }

    // Each slot starts as an empty reference. A square whose object turns out to have no Cell
    // stays that way, and GetCell returns null for it while the grid keeps its shape.
    cells.assign(static_cast<size_t>(rows), std::vector<engine::WeakRef<Cell>>(static_cast<size_t>(columns)));

    auto* grid = fieldRect->gameObject()->GetComponent<engine::GridLayoutGroup>();
    const engine::Vector2 size = fieldRect->size();
    engine::RectOffset padding;
    engine::Vector2 spacing{0, 0};
    if (grid)
    {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = std::max(1, columns);
        padding = grid->padding;
        spacing = grid->spacing;
    }
    float side = 0;
    // Cells are square, so the tighter direction decides. With a field of 890 x 730, 8 rows and
    // columns, padding 10 and spacing 10, the width gives (890 - 20 - 70) / 8 = 100 and the height
    // (730 - 20 - 70) / 8 = 80, so the side is 80. An empty grid skips the division by zero and
    // keeps side 0.
    if (rows > 0 && columns > 0)
    {
        const float width =
            (size.x - padding.left - padding.right - spacing.x * static_cast<float>(columns - 1)) /
            static_cast<float>(columns);
        const float height =
            (size.y - padding.top - padding.bottom - spacing.y * static_cast<float>(rows - 1)) /
            static_cast<float>(rows);
        // Padding and spacing larger than the field would give a negative side; it is cut to 0.
        side = std::max(0.0f, std::min(width, height));
    }
    if (grid)
    {
        grid->cellSize = {side, side};
        grid->SetDirty();
    }

    const engine::Prefab* cellTemplate = gridCellTemplate ? gridCellTemplate : &BoardPrefabs::CellPrefab();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
        {
            engine::GameObject* go = engine::Instantiate(*cellTemplate, fieldRect->gameObject());
            Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
            // A failed square is skipped and the rest of the grid is still built.
            if (!cell)
            {
                engine::Log::Error("FieldManager: the cell template has no Cell");
                continue;
            }
            cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell;
            go->SetName("Cell " + std::to_string(i) + ", " + std::to_string(j));
            cell->InitItem();
        }
    _cellSize = side;

    // The size the cells really take up, including gaps and padding. In the example above it is 8
    // * 80 + 7 * 10 + 20 = 730 both ways, so the unused width of the field is left out.
    const engine::Vector2 frame{side * static_cast<float>(columns) +
                                    spacing.x * static_cast<float>(columns - 1) + padding.left +
                                    padding.right,
                                side * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1) +
                                    padding.top + padding.bottom};
    // An inactive manager starts no resize, and its rectangle keeps the size it had.
    if (isActiveAndEnabled())
        StartCoroutine(ResizeAfterPhysicsStep(engine::WeakRef<FieldManager>(this), frame));
}

// Each cell is handled in a fixed order: kind, bonus, single colour, disabled state, tutorial
// highlight. The later steps build on the earlier ones, since the colour step needs to know
// whether a bonus was set.
void FieldManager::Generate(const LevelsData::Level* level)
{
    if (!level)
    {
        engine::Log::Error("Attempted to generate field with null level");
        return;
    }
    GenerateField(level->rows, level->columns);

    // The bonus kinds still wanted by the level's targets: one entry per target.
    std::vector<std::shared_ptr<LevelsData::BonusItemTemplate>> wanted;
    // Two targets that want the same bonus kind add it twice, which doubles its share in the draw
    // below.
    for (const auto& target : level->targetInstance)
        if (target.amount > 0 && target.targetScriptable && target.targetScriptable->bonusItem)
            wanted.push_back(target.targetScriptable->bonusItem);
    const bool singleColor = level->levelType && level->levelType->singleColorMode;

    // Loops over the built grid and not over the level's own sizes, because GenerateField may have
    // cut them.
    for (int i = 0; i < Rows(); ++i)
        for (int j = 0; j < Columns(); ++j)
        {
            Cell* cell = GetCell(i, j);
            if (!cell) continue;
            const auto kind = level->GetItem(i, j);
            if (kind) cell->FillCell(kind);
            bool gotBonus = false;
            // The emptiness test guards the draw: with no kinds left there is no valid index, and
            // the level's bonus mark is then ignored.
            if (level->GetBonus(i, j) && !wanted.empty())
            {
                cell->SetBonus(wanted[static_cast<size_t>(
                    Model::RuleRandom::Game().Range(0, static_cast<int>(wanted.size())))]);
                gotBonus = true;
            }
            // Replaces the kind just filled in with a colour from the factory, asked for anew at
            // each cell. Empty squares stay empty and bonus squares keep their bonus. Without a
            // factory or a colour the level's own kind remains.
            if (singleColor && kind && !gotBonus)
                if (ItemFactory* factory = itemFactory.Get())
                    if (auto color = factory->GetColor()) cell->FillCell(color);
            if (level->IsDisabled(i, j)) cell->DisableCell();
            if (level->IsCellHighlighted(i, j)) cell->HighlightCellTutorial();
        }
}

// Null and empty input both leave the present grid alone, but only the empty list is reported.
void FieldManager::RestoreFromState(const std::vector<LevelsData::LevelRow>* levelRows)
{
    if (!levelRows) return;
    if (levelRows->empty())
    {
        engine::Log::Warning("FieldManager: saved game has no rows");
        return;
    }
    const int rows = static_cast<int>(levelRows->size());
    // The first row sets the width for all. If the rows hold 8, 6 and 9 cells, the grid has 8
    // columns: the second row leaves columns 6 and 7 unfilled, and the ninth cell of the third is
    // dropped.
    const int columns = static_cast<int>((*levelRows)[0].cells.size());
    GenerateField(rows, columns);
    for (int i = 0; i < rows; ++i)
    {
        const LevelsData::LevelRow& row = (*levelRows)[static_cast<size_t>(i)];
        for (int j = 0; j < columns; ++j)
        {
            Cell* cell = GetCell(i, j);
            // The sizes here are the saved ones, before any cut in GenerateField, so squares past
            // the limit come back as null and are skipped.
            if (!cell) continue;
            if (j < static_cast<int>(row.cells.size()) && row.cells[static_cast<size_t>(j)])
                cell->FillCell(row.cells[static_cast<size_t>(j)]);
            if (row.IsDisabled(j)) cell->DisableCell();
        }
    }
}

namespace
{
// The two modes read different state: the plain one looks at `busy` alone, the preview one at the
// previewed content and leaves out squares being destroyed.
bool Counts(const Cell* cell, bool preview)
{
    if (!cell) return false;
    return preview ? (!cell->IsEmptyPreview() && !cell->isDestroying) : cell->busy;
}

// The cells of the lines set in `bits`, `at(line, k)` being the k-th cell of a line.
template <class At>
std::vector<FieldManager::CellLine> CellsOf(uint32_t bits, int count, int length, const At& at)
{
    std::vector<FieldManager::CellLine> lines;
    for (int n = 0; n < count; ++n)
    {
        if (!((bits >> n) & 1u)) continue;
        FieldManager::CellLine line;
        line.reserve(static_cast<size_t>(length));
        for (int k = 0; k < length; ++k)
            line.push_back(at(n, k));
        lines.push_back(std::move(line));
    }
    return lines;
}

Model::Piece PieceOf(const std::vector<Item*>& items)
{
    std::vector<engine::Vector2Int> blocks;
    blocks.reserve(items.size());
    for (const Item* item : items)
        blocks.push_back(PositionOf(item));
    return Model::Piece::FromBlocks(blocks);
}
} // namespace

// Filled and closed are recorded separately, so a disabled square that is also filled gets both
// marks, and a missing cell gets neither. Every call walks the whole grid; code needing several
// answers about one moment should keep the board, as GetFilledLines does.
Model::Board FieldManager::GetBoard(bool preview) const
{
    Model::Board board(Rows(), Columns());
    for (int i = 0; i < board.Rows(); ++i)
        for (int j = 0; j < board.Columns(); ++j)
        {
            const Cell* cell = GetCell(i, j);
            if (Counts(cell, preview)) board.Set(i, j, true);
            if (cell && cell->IsDisabled()) board.Close(i, j);
        }
    return board;
}

std::vector<FieldManager::CellLine> FieldManager::GetFilledLinesHorizontal(bool preview) const
{
    return CellsOf(GetBoard(preview).FullLines().rows, Rows(), Columns(),
                   [this](int i, int j) { return GetCell(i, j); });
}

std::vector<FieldManager::CellLine> FieldManager::GetFilledLinesVertical(bool preview) const
{
    // For columns the line index is the column and the running index the row, hence the swapped
    // lambda parameters.
    return CellsOf(GetBoard(preview).FullLines().columns, Columns(), Rows(),
                   [this](int j, int i) { return GetCell(i, j); });
}

std::vector<FieldManager::CellLine> FieldManager::GetFilledLines(bool preview, bool /*merge*/) const
{
    // One snapshot serves rows and columns, so both lists describe the same state.
    const Model::Board::Lines full = GetBoard(preview).FullLines();
    std::vector<CellLine> lines =
        CellsOf(full.rows, Rows(), Columns(), [this](int i, int j) { return GetCell(i, j); });
    std::vector<CellLine> columns =
        CellsOf(full.columns, Columns(), Rows(), [this](int j, int i) { return GetCell(i, j); });
    lines.insert(lines.end(), std::make_move_iterator(columns.begin()),
                 std::make_move_iterator(columns.end()));
    return lines;
}

// A piece without items fits at any offset, even one outside the grid, because the board is never
// asked.
bool FieldManager::CanPlaceShapeAt(const std::vector<Item*>& items, int offsetX, int offsetY) const
{
    return items.empty() || GetBoard().FitsAtOffset(PieceOf(items), offsetX, offsetY);
}

bool FieldManager::CanPlaceShapeAt(const std::vector<engine::Vector2Int>& blocks, int offsetX,
                                   int offsetY) const
{
    return blocks.empty() || GetBoard().FitsAtOffset(Model::Piece::FromBlocks(blocks), offsetX, offsetY);
}

// Has no shortcut for an empty list, unlike CanPlaceShapeAt; the board decides that case.
bool FieldManager::CanPlaceShape(const std::vector<engine::Vector2Int>& blocks) const
{
    return GetBoard().FitsAnywhere(Model::Piece::FromBlocks(blocks));
}

bool FieldManager::CanPlaceShape(const Shape& shape) const
{
    // Only the shape's active items count as its blocks.
    return GetBoard().FitsAnywhere(PieceOf(shape.GetActiveItems()));
}

// Integer division picks the middle: a 7 x 7 grid gives (3, 3), an 8 x 8 grid (4, 4), the lower
// right of its four middle squares. An empty grid gives null.
Cell* FieldManager::GetCenterCell() const
{
    return GetCell(Rows() / 2, Columns() / 2);
}

void FieldManager::ShowOutline(bool show)
{
    engine::RectTransform* frame = outline.Get();
    const engine::RectTransform* grid = field.Get();
    if (!frame || !grid) return;
    frame->SetAnchoredPosition(grid->anchoredPosition());
    frame->SetSizeDelta(grid->sizeDelta());
    frame->SetPivot(grid->pivot());
    const engine::Vector2 margin{kOutlineMargin, kOutlineMargin};
    // Anchors are widened on both sides: a grid spanning 0.1 to 0.9 gets a frame from 0.067 to
    // 0.933. The frame is realigned on hiding too, not just on showing.
    frame->SetAnchors(grid->anchorMin() - margin, grid->anchorMax() + margin);
    frame->gameObject()->SetActive(show);
}

// Goes by `busy` alone and does not look at the disabled state.
std::vector<Cell*> FieldManager::GetEmptyCells() const
{
    std::vector<Cell*> out;
    for (int i = 0; i < Rows(); ++i)
        for (int j = 0; j < Columns(); ++j)
            if (Cell* cell = GetCell(i, j); cell && !cell->busy) out.push_back(cell);
    return out;
}

// Collects the whole grid row by row except disabled squares, whether filled or not; it is not
// limited to one line.
std::vector<Cell*> FieldManager::GetTutorialLine() const
{
    std::vector<Cell*> out;
    for (int i = 0; i < Rows(); ++i)
        for (int j = 0; j < Columns(); ++j)
            if (Cell* cell = GetCell(i, j); cell && !cell->IsDisabled()) out.push_back(cell);
    return out;
}

// The result is a copy of the busy flags, so changing it leaves the cells alone. Squares without a
// cell keep the value the state was constructed with.
VirtualFieldState FieldManager::CloneFieldState() const
{
    VirtualFieldState state(Rows(), Columns());
    for (int i = 0; i < Rows(); ++i)
        for (int j = 0; j < Columns(); ++j)
            if (const Cell* cell = GetCell(i, j))
                state.cellBusy[static_cast<size_t>(i)][static_cast<size_t>(j)] = cell->busy;
    return state;
}

void FieldManager::DumpState(nlohmann::json& state) const
{
    state["rows"] = Rows();
    state["columns"] = Columns();
    state["cellSize"] = _cellSize;
}
} // namespace Tessel::Scripts::Gameplay::Managers
