#include "DragFixture.h"
#include "Scripts/Gameplay/BoardPrefabs.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include <limits>

namespace DragTests
{
namespace
{
class PreviewTest : public DragFixture
{
protected:
    void SetUp() override
    {
        DragFixture::SetUp();
        MakeGameManager();
        BuildGameBoard();
    }
    int ActiveFrames() const
    {
        int n = 0;
        for (const auto& o : preview->activeOutlines)
            n += o && o->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    Vector2 FrameSize(int k) const
    {
        return engine::RectTransform::Of(preview->activeOutlines[static_cast<size_t>(k)])->sizeDelta();
    }
};

// Row 0 and column 0 both start at the top-left cell; a 2 × 2 square there completes both.
TEST_F(PreviewTest, CompletedLinesArePaintedAndFramedOneFrameEach)
{
    // Every other line keeps a gap (the diagonal, and one more for row 1 and column 1).
    CellSet free{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 7}, {7, 1}};
    for (int k = 2; k < 8; ++k)
        free.insert({k, k});
    FillAllExcept(free);
    const auto base = factory->items.front();
    Deal({kSquare2, kDot, kDot});
    Shape* piece = PieceIn(0);
    const auto kind = piece->GetActiveItems().front()->itemTemplate;
    ASSERT_NE(kind, base);

    engine::LogCapture log;
    Vector2 p = PieceScreen(0);
    Down(Hand::Mouse, p);
    p = Onto(Hand::Mouse, piece, p + Vector2{0, 300}, 0, 0);
    ASSERT_EQ(PreviewCells(), (CellSet{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    auto expectPainted = [&](const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(preview->highlightedFillCells.size(), 2u);
        ASSERT_EQ(ActiveFrames(), 2);
        const float span = 7 * (field->GetCellSize() + Gameplay::BoardPrefabs::kFieldSpacing);
        // Frames run 85 units beyond the end cells' centres: the row's is wide, the column's tall.
        const Vector2 row = FrameSize(0), column = FrameSize(1);
        EXPECT_NEAR(row.x, span + 170, 0.5f);
        EXPECT_NEAR(row.y, 170, 0.5f);
        EXPECT_NEAR(column.x, 170, 0.5f);
        EXPECT_NEAR(column.y, span + 170, 0.5f);
        EXPECT_EQ(preview->activeOutlines[0]->image->color(), kind->topColor);
        for (int k = 2; k < 8; ++k)
        {
            EXPECT_EQ(field->GetCell(0, k)->item->itemTemplate, kind) << "row cell " << k;
            EXPECT_EQ(field->GetCell(k, 0)->item->itemTemplate, kind) << "column cell " << k;
        }
        EXPECT_FLOAT_EQ(field->GetCell(0, 0)->item->GetAlpha(), Cell::kPreviewAlpha);
    };
    expectPainted("first preview");

    // Away from the grid the preview is undone: own kinds back, drop cells empty, frames returned.
    Move(Hand::Mouse, {540, 60});
    EXPECT_TRUE(preview->highlightedFillCells.empty());
    EXPECT_EQ(ActiveFrames(), 0);
    EXPECT_EQ(field->GetCell(0, 5)->item->itemTemplate, base);
    EXPECT_FLOAT_EQ(field->GetCell(0, 5)->item->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(field->GetCell(0, 0)->item->GetAlpha(), 0.0f);

    // Back again: the same two frames come out of the pool, none returned twice.
    p = Onto(Hand::Mouse, piece, p, 0, 0);
    expectPainted("second preview");
    EXPECT_EQ(preview->outlinePool->CountAll(), 2);
    EXPECT_FALSE(log.Contains(engine::ObjectPool<int>::kDoubleReleaseText));

    Up(Hand::Mouse, p);
    // Placed: the frames go, the painted lines stay filled in the piece's colour for the clearing to take.
    EXPECT_EQ(ActiveFrames(), 0);
    EXPECT_TRUE(preview->highlightedFillCells.empty());
    EXPECT_TRUE(preview->highlightedCells.empty());
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_TRUE(field->GetCell(0, k)->busy);
        EXPECT_TRUE(field->GetCell(k, 0)->busy);
        EXPECT_EQ(field->GetCell(0, k)->item->itemTemplate, kind);
    }
}

struct BoundsCase
{
    const char* name;
    std::vector<Vector2> centres; // cell centres in the root's units
    Vector2 size;
    Vector2 centre;
    bool framed; // UpdateOutline keeps a frame (else it goes back to the pool)
    Vector2 frameSize;
};
void PrintTo(const BoundsCase& c, std::ostream* os)
{
    *os << c.name;
}

const float kMax = std::numeric_limits<float>::max();
const BoundsCase kBounds[] = {
    {"NineCellRow",
     {{-400, 50}, {-300, 50}, {-200, 50}, {-100, 50}, {0, 50}, {100, 50}, {200, 50}, {300, 50}, {400, 50}},
     {800, 0},
     {0, 50},
     true,
     {970, 170}},
    {"ThreeCellColumn", {{120, -300}, {120, -200}, {120, -100}}, {0, 200}, {120, -200}, true, {170, 370}},
    {"OneCellIsNothingToFrame", {{120, -30}}, {0, 0}, {120, -30}, false, {}},
};

class BoundsTest : public PreviewTest, public ::testing::WithParamInterface<BoundsCase>
{
};

TEST_P(BoundsTest, MeasuresCellCentresInTheRootsUnits)
{
    const BoundsCase& c = GetParam();
    auto* rootRect = preview->uiRoot.Get();
    std::vector<Cell*> cells;
    for (Vector2 centre : c.centres)
    {
        Cell* cell = Gameplay::BoardPrefabs::BuildCell(rootRect->gameObject());
        engine::RectTransform::Of(cell)->SetAnchoredPosition(centre);
        cells.push_back(cell);
    }
    Frames(1);
    const auto b = HighlightManager::GetMinMaxAndSizeForCanvas(cells, rootRect);
    EXPECT_NEAR(b.size.x, c.size.x, 0.01f);
    EXPECT_NEAR(b.size.y, c.size.y, 0.01f);
    EXPECT_NEAR(b.center.x, c.centre.x, 0.01f);
    EXPECT_NEAR(b.center.y, c.centre.y, 0.01f);
    EXPECT_NEAR(b.max.x - b.min.x, c.size.x, 0.01f);

    HighlightManager::CellLine line(cells.begin(), cells.end());
    preview->HighlightFillLine(line, factory->items.back());
    EXPECT_EQ(ActiveFrames(), c.framed ? 1 : 0);
    if (c.framed)
    {
        EXPECT_NEAR(FrameSize(0).x, c.frameSize.x, 0.01f);
        EXPECT_NEAR(FrameSize(0).y, c.frameSize.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BoundsTest, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, NoCellsGiveTheStartValues)
{
    const auto b = HighlightManager::GetMinMaxAndSizeForCanvas({}, preview->uiRoot.Get());
    EXPECT_EQ(b.min, (Vector2{kMax, kMax}));
    EXPECT_EQ(b.max, (Vector2{-kMax, -kMax}));
    EXPECT_EQ(b.size, (Vector2{0, 0}));
}
} // namespace
} // namespace DragTests
