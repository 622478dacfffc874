/*
 * Checks how FieldManager builds its grid of cells and answers questions about it: cell sizes and
 * names, full lines, whether a piece fits, the simulated copy, restoring saved rows and the
 * outline around the field. The tests take a manager from MakeField, lay a grid, change single
 * cells and read the result back through GetCell, whose arguments are row, then column. Piece
 * blocks and fit offsets run the other way, column first. Sizing the frame, placing the cells and
 * removing old ones finish in later frames, so those tests call Frames before they check.
 */
#include "BoardFixture.h"
#include "Scripts/Gameplay/VirtualFieldState.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/LevelsData/LevelRow.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxHitArea.h"
#include <vector>

using engine::Vector2;
using engine::Vector2Int;

namespace
{
using FieldGridTest = BoardFixture;

// The blocks of a piece at layout columns `from` .. `to` of layout row `y`.
std::vector<Vector2Int> Bar(int from, int to, int y = 0)
{
    std::vector<Vector2Int> out;
    // Both ends count, so Bar(1, 3) gives three blocks at columns 1, 2 and 3, and a `from` above
    // `to` gives none. The columns need not start at 0, which the fit tests below rely on.
    for (int x = from; x <= to; ++x)
        out.push_back({x, y});
    return out;
}
} // namespace

TEST_F(FieldGridTest, CellSideIsTheSmallerOfWidthAndHeightPerCell)
{
    struct Case
    {
        Vector2 size;
        float margin, spacing;
        int rows, columns;
        float side;
    };
    // The margin comes off twice and the spacing once less than there are cells; the rest is
    // shared out. In the last case that is 1000 - 52 - 64 = 884 over 9 cells, about 98.2.
    const Case cases[] = {
        {{800, 800}, 10, 4, 8, 8, 94.0f},  // (800 - 20 - 28) / 8
        {{800, 800}, 10, 4, 8, 10, 74.4f}, // 10 wide, 8 high: (800 - 20 - 36) / 10, the width decides
        {{600, 900}, 0, 0, 10, 6, 90.0f},  // tall field, the height decides: 900 / 10 vs 600 / 6
        {{1000, 1000}, 26, 8, 9, 9, (948 - 64) / 9.0f},
    };
    for (const Case& c : cases)
    {
        FieldManager* field = MakeField(c.size, c.margin, c.spacing);
        field->GenerateField(c.rows, c.columns);
        const auto* grid = field->field->gameObject()->GetComponent<engine::GridLayoutGroup>();
        SCOPED_TRACE(testing::Message()
                     << c.rows << " x " << c.columns << " in " << c.size.x << " x " << c.size.y);
        EXPECT_NEAR(field->GetCellSize(), c.side, 1e-3f);
        EXPECT_NEAR(grid->cellSize.x, c.side, 1e-3f);
        EXPECT_NEAR(grid->cellSize.y, c.side, 1e-3f);
        // The layout group wraps after a fixed number of columns, so constraintCount has to follow
        // the columns and not the rows. The 8 x 10 and 10 x 6 cases would expose a mix-up.
        EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->constraintCount, c.columns);
        EXPECT_EQ(field->Rows(), c.rows);
        EXPECT_EQ(field->Columns(), c.columns);
    }
}

TEST_F(FieldGridTest, TheFrameHugsTheGridOnePhysicsStepLater)
{
    FieldManager* field = MakeField({800, 800}, 10, 4);
    auto* frame = engine::RectTransform::Of(field);
    field->GenerateField(8, 10);
    EXPECT_EQ(frame->size(), Vector2(800, 800)) << "not before the physics step";
    Frames(3, 0.02f);
    // The side is the one worked out for 8 x 10 in the test above. The width comes to 744 + 36 +
    // 20 = 800 and stays, the height to 595.2 + 28 + 20 = 643.2, so only the height shrinks.
    const float side = 74.4f;
    EXPECT_NEAR(frame->size().x, side * 10 + 4 * 9 + 20, 1e-3f);
    EXPECT_NEAR(frame->size().y, side * 8 + 4 * 7 + 20, 1e-3f);
    EXPECT_EQ(field->field->size(), Vector2(800, 800))
        << "the cell rectangle keeps its size for the next level";
}

TEST_F(FieldGridTest, CellsAndItemsAreNamedByRowAndColumnAndPlacedAfterATenthOfASecond)
{
    FieldManager* field = MakeField();
    field->GenerateField(8, 8);
    Cell* cell = field->GetCell(2, 5);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name(), "Cell 2, 5");
    EXPECT_EQ(cell->item->gameObject()->name(), "Item Cell 2, 5");
    EXPECT_EQ(cell->gameObject()->tag(), "Cell");
    // Cells are children in row order, so a cell's index is row times columns plus column, here
    // 21.
    EXPECT_EQ(field->field->gameObject()->GetChild(2 * 8 + 5), cell->gameObject())
        << "row 0 is created first";
    EXPECT_EQ(Opacity(cell), 0.0f) << "a new cell is empty";

    // Five frames make 0.08 s, short of the tenth of a second; three more make 0.128 s and pass
    // it.
    Frames(5, 0.016f);
    EXPECT_FALSE(cell->IsPositioned());
    Frames(3, 0.016f);
    EXPECT_TRUE(cell->IsPositioned());
    EXPECT_EQ(cell->hitArea->size(), engine::RectTransform::Of(cell)->size());
}

TEST_F(FieldGridTest, RegeneratingReplacesEveryCell)
{
    FieldManager* field = MakeField();
    field->GenerateField(8, 8);
    // A weak reference does not keep the cell alive, so it turns false once the old cell is gone.
    // The frame run before the check gives the removal time to finish.
    engine::WeakRef<Cell> old(field->GetCell(0, 0));
    field->GenerateField(9, 9);
    Frames(1);
    EXPECT_FALSE(old);
    // 81 is 9 x 9; old cells left behind from the 8 x 8 grid would push the count up.
    EXPECT_EQ(field->field->gameObject()->childCount(), 81);
}

// A size past the bound (a save or a caller gone wrong) builds the largest grid, not millions of cells.
TEST_F(FieldGridTest, AGridPastTheBoundIsCutToIt)
{
    FieldManager* field = MakeField();
    engine::LogCapture log;
    field->GenerateField(3000, 3000);
    EXPECT_EQ(field->Rows(), Tessel::Scripts::LevelsData::Level::MaxSide);
    EXPECT_EQ(field->Columns(), Tessel::Scripts::LevelsData::Level::MaxSide);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a grid of 3000 x 3000 is cut to 32 a side"));
    // The bound works on each side by itself: the 2 rows stay and only the 40 columns are cut to
    // 32.
    field->GenerateField(2, 40);
    EXPECT_EQ(field->Rows(), 2);
    EXPECT_EQ(field->Columns(), Tessel::Scripts::LevelsData::Level::MaxSide);
}

TEST_F(FieldGridTest, FullRowsComeFirstAndACrossingCellIsInBothLines)
{
    FieldManager* field = MakeField();
    field->GenerateField(8, 8);
    auto kind = Kind("k");
    // Row 3 and column 5 are filled in one pass. Their shared cell (3, 5) is filled twice, which
    // must leave it simply filled.
    for (int k = 0; k < 8; ++k)
    {
        field->GetCell(3, k)->FillCell(kind);
        field->GetCell(k, 5)->FillCell(kind);
    }
    field->GetCell(6, 0)->FillCell(kind); // a partial row stays out
    const auto lines = field->GetFilledLines(false, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].front(), field->GetCell(3, 0));
    EXPECT_EQ(lines[0].back(), field->GetCell(3, 7));
    EXPECT_EQ(lines[1].front(), field->GetCell(0, 5));
    EXPECT_EQ(lines[1].back(), field->GetCell(7, 5));
    Cell* crossing = field->GetCell(3, 5);
    // A row is indexed by column and a column by row, so the shared cell (3, 5) sits at index 5 of
    // the first line and at index 3 of the second.
    EXPECT_EQ(lines[0][5], crossing);
    EXPECT_EQ(lines[1][3], crossing);
}

TEST_F(FieldGridTest, PreviewLinesCountDropPreviewCellsButNotCellsBeingCleared)
{
    FieldManager* field = MakeField();
    field->GenerateField(8, 8);
    auto kind = Kind("k");
    // Row 0 gets seven filled cells and a gap at column 2, row 1 gets all eight.
    for (int k = 0; k < 8; ++k)
    {
        if (k != 2) field->GetCell(0, k)->FillCell(kind);
        field->GetCell(1, k)->FillCell(kind);
    }
    field->GetCell(0, 2)->HighlightCell(kind); // row 0 would be completed by the drop
    field->GetCell(1, 4)->SetDestroying(true); // row 1 is already being cleared

    // With preview, a highlighted cell counts as filled and a cell being cleared does not, so row
    // 0 is found and row 1 is not. Without preview the answers swap: a highlight does not make a
    // cell busy, and row 1 stays busy while it is being cleared.
    const auto preview = field->GetFilledLinesHorizontal(true);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].front(), field->GetCell(0, 0));
    const auto placed = field->GetFilledLinesHorizontal(false);
    ASSERT_EQ(placed.size(), 1u) << "without preview only busy counts";
    EXPECT_EQ(placed[0].front(), field->GetCell(1, 0));
}

TEST_F(FieldGridTest, FitSearchShiftsByTheBlocksMinimumSoNegativeOffsetsAreFound)
{
    FieldManager* field = MakeField();
    field->GenerateField(8, 8);
    auto kind = Kind("k");
    for (int r = 0; r < 8; ++r)
        field->GetCell(r, 7)->FillCell(kind);
    // The piece has no block at layout column 0, so its leftmost valid offset is -1. A search that
    // began at offset 0 would miss that place.
    const auto piece = Bar(1, 3); // layout columns 1 to 3
    EXPECT_TRUE(field->CanPlaceShapeAt(piece, -1, 0)) << "blocks at columns 0 to 2";
    EXPECT_FALSE(field->CanPlaceShapeAt(piece, -2, 0)) << "column -1 is outside";
    EXPECT_FALSE(field->CanPlaceShapeAt(piece, 4, 0)) << "column 7 is filled";
    EXPECT_FALSE(field->CanPlaceShapeAt(piece, 0, 8)) << "row 8 is outside";
    EXPECT_TRUE(field->CanPlaceShape(piece));

    // Only row 0, columns 0 to 2 stay free: the only fit needs offset -1.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (r > 0 || c > 2) field->GetCell(r, c)->FillCell(kind);
    EXPECT_TRUE(field->CanPlaceShape(piece));
    // Four blocks in a row cannot go into three free cells, whatever the offset.
    EXPECT_FALSE(field->CanPlaceShape(Bar(0, 3)));
}

TEST_F(FieldGridTest, FitTestsOnlyReadBusy)
{
    FieldManager* field = MakeField();
    // One row of three cells leaves a bar of three a single place, so one cell wrongly counted as
    // taken would turn the answer to false.
    field->GenerateField(1, 3);
    field->GetCell(0, 1)->DisableCell();
    EXPECT_TRUE(field->GetCell(0, 1)->IsDisabled());
    EXPECT_TRUE(field->CanPlaceShape(Bar(0, 2))) << "a disabled empty cell is free";
    field->GetCell(0, 2)->HighlightCell(Kind("k"));
    EXPECT_TRUE(field->CanPlaceShape(Bar(0, 2))) << "so is a drop-preview cell";

    FieldManager* none = MakeField();
    EXPECT_FALSE(none->CanPlaceShape(Bar(0, 0))) << "no grid, no fit";
}

TEST_F(FieldGridTest, CenterEmptyAndTutorialCells)
{
    // The centre index is half the side, rounded down: 8 / 2 and 9 / 2 both give 4. With an even
    // side, that picks the cell with the higher row and column of the four in the middle.
    for (int n : {8, 9})
    {
        FieldManager* field = MakeField();
        field->GenerateField(n, n);
        EXPECT_EQ(field->GetCenterCell(), field->GetCell(4, 4)) << n << " x " << n;
    }
    FieldManager* field = MakeField();
    // Before GenerateField there is no cell to return, so callers have to allow for null.
    EXPECT_EQ(field->GetCenterCell(), nullptr);
    field->GenerateField(2, 2);
    field->GetCell(0, 1)->FillCell(Kind("k"));
    field->GetCell(1, 0)->DisableCell();
    // Only the filled cell (0, 1) is left out. The disabled cell (1, 0) still counts as empty, so
    // a caller that must avoid disabled cells has to check for them itself.
    EXPECT_EQ(field->GetEmptyCells(),
              (std::vector<Cell*>{field->GetCell(0, 0), field->GetCell(1, 0), field->GetCell(1, 1)}));
    // The tutorial line chooses the other way round in this grid: the filled cell stays in and the
    // disabled one is dropped.
    EXPECT_EQ(field->GetTutorialLine(),
              (std::vector<Cell*>{field->GetCell(0, 0), field->GetCell(0, 1), field->GetCell(1, 1)}));
}

TEST_F(FieldGridTest, TheSimulatedFieldCopiesBusyAndPlacesWithoutShiftingOffsets)
{
    FieldManager* field = MakeField();
    field->GenerateField(2, 4);
    field->GetCell(0, 0)->FillCell(Kind("k"));
    // The state holds its own copy of the busy flags, so pieces can be tried on it without
    // changing the board.
    auto state = field->CloneFieldState();
    ASSERT_EQ(state.Rows(), 2);
    ASSERT_EQ(state.Columns(), 4);
    EXPECT_TRUE(state.cellBusy[0][0]);
    EXPECT_TRUE(state.CanPlaceShape(Bar(1, 3)));

    state.PlaceShape(Bar(1, 3)); // offset (0, 0) fits: blocks stay at columns 1 to 3
    EXPECT_EQ(state.cellBusy[0], (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(field->GetCell(0, 1)->busy) << "the cells are untouched";
    // Offset -1 would fit in row 1 too, at columns 0 to 2, but the blocks keep their layout
    // columns 1 to 3 and column 0 stays free. The field's own fit search does find negative
    // offsets, so the two can disagree about a piece.
    state.PlaceShape(Bar(1, 3)); // row 0 is full now: row 1
    EXPECT_EQ(state.cellBusy[1], (std::vector<bool>{false, true, true, true}));
    const auto before = state.cellBusy;
    // Four blocks need a whole free row, but row 0 is full and row 1 has only column 0 left.
    state.PlaceShape(Bar(0, 3));
    EXPECT_EQ(state.cellBusy, before) << "no fit, no change";
}

TEST_F(FieldGridTest, MissingLevelOrRowsLeaveTheGridAsItWas)
{
    FieldManager* field = MakeField();
    field->GenerateField(3, 3);
    engine::LogCapture log;
    // Each call gets null in place of its data and has to give up before it drops the 3 x 3 grid.
    field->Generate(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempted to generate field with null level"));
    field->RestoreFromState(nullptr);
    EXPECT_EQ(field->Rows(), 3);
}

TEST_F(FieldGridTest, RestoreFillsKindsAndDisablesButIgnoresBonusAndHighlight)
{
    FieldManager* field = MakeField();
    auto kind = Kind("k");
    // The grid takes its size from this list, two rows of three cells, as GenerateField is not
    // called first.
    std::vector<Tessel::Scripts::LevelsData::LevelRow> rows(2, Tessel::Scripts::LevelsData::LevelRow(3));
    rows[0].cells[1] = kind;
    rows[1].disabled = {false, false, true};
    // One flag for a row of three, meant for column 0. Highlights and bonus flags must leave no
    // trace on restored cells, although Generate does apply them when it builds a board from a
    // level.
    rows[1].highlighted = {true};
    rows[1].bonusItems = {true, true, true};
    field->RestoreFromState(&rows);
    ASSERT_EQ(field->Rows(), 2);
    ASSERT_EQ(field->Columns(), 3);
    EXPECT_TRUE(field->GetCell(0, 1)->busy);
    EXPECT_EQ(field->GetCell(0, 1)->item->itemTemplate, kind);
    EXPECT_FALSE(field->GetCell(0, 0)->busy);
    EXPECT_TRUE(field->GetCell(1, 2)->IsDisabled());
    EXPECT_FALSE(field->GetCell(1, 0)->IsHighlighted());
    EXPECT_FALSE(field->GetCell(1, 0)->HasBonusItem());
}

TEST_F(FieldGridTest, TheComboFrameReachesAFixedShareOfTheFrameBeyondTheFieldOnEverySide)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    // The second case stretches the field, moves its pivot to a corner and shifts it. An outline
    // that copied only the field's size, or took the pivot to be in the centre, would land in the
    // wrong place.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800}},
        {"stretched, pivot top-left, moved", {0.1f, 0.2f}, {0.9f, 0.8f}, {0, 1}, {5, -7}, {-20, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FieldManager* manager = MakeField({800, 800});
        auto* frame = engine::RectTransform::Of(manager);
        frame->SetSizeDelta({1000, 600}); // the outline's margins are shares of this rectangle
        engine::RectTransform* field = manager->field.Get();
        field->SetAnchors(c.anchorMin, c.anchorMax);
        field->SetPivot(c.pivot);
        field->SetAnchoredPosition(c.anchoredPosition);
        field->SetSizeDelta(c.sizeDelta);

        manager->ShowOutline(true);
        engine::RectTransform* outline = manager->outline.Get();
        EXPECT_TRUE(outline->gameObject()->activeSelf());
        // Corner 0 has the smallest x and y, and corner 2 is the opposite one. The reach is 0.033
        // of the frame, so 33 units left and right but 19.8 up and down, whatever the size of the
        // field.
        engine::Vector3 f[4], o[4];
        field->GetWorldCorners(f);
        outline->GetWorldCorners(o);
        EXPECT_NEAR(o[0].x, f[0].x - 0.033f * 1000, 1e-2f);
        EXPECT_NEAR(o[0].y, f[0].y - 0.033f * 600, 1e-2f);
        EXPECT_NEAR(o[2].x, f[2].x + 0.033f * 1000, 1e-2f);
        EXPECT_NEAR(o[2].y, f[2].y + 0.033f * 600, 1e-2f);

        manager->ShowOutline(false);
        EXPECT_FALSE(outline->gameObject()->activeSelf());
    }
}
