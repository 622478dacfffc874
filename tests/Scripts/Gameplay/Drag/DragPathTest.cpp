#include "DragFixture.h"
#include "Scripts/System/Haptic/HapticFeedback.h"
#include "engine/core/Transform.h"
#include <functional>

namespace DragTests
{
namespace
{
// Slot 0 holds a 2 × 2 square. Every path grabs it, brings its first block over cell (3, 3) (all four cells
// free: a valid preview), does what the row says, then lets go.
const CellSet kPrefilled{{3, 5}, {3, 7}};
const CellSet kSquareAt33{{3, 3}, {3, 4}, {4, 3}, {4, 4}};

enum class Then
{
    Nothing,         // release over the preview
    MoveOffGrid,     // release far below the grid
    NudgeOntoFilled, // one cell right: (3, 5) is filled, the preview is within reach
    FarOntoFilled,   // three cells right: (3, 7) is filled, the preview is out of reach
    TimerExpires,    // the countdown ends mid-drag
    Redeal,          // the tray is cleared mid-drag (restart, redeal): the piece is switched off
    GridRebuilt,     // the grid is regenerated under the held piece, and the finger lifts that frame
    GamePaused,      // the status leaves Playing mid-drag
};

struct DragPath
{
    const char* name;
    Hand hand;
    Then then;
    bool placed;
    // Without pooling a piece taken off the tray is destroyed at the frame's end, not switched off.
    bool pooled = true;
};
void PrintTo(const DragPath& c, std::ostream* os)
{
    *os << c.name;
}

const DragPath kPaths[] = {
    {"MousePlaces", Hand::Mouse, Then::Nothing, true},
    {"FingerPlaces", Hand::Finger, Then::Nothing, true},
    {"CursorPlaces", Hand::Cursor, Then::Nothing, true},
    {"OffTheGridReturns", Hand::Mouse, Then::MoveOffGrid, false},
    {"FilledWithinReachLandsOnThePreview", Hand::Finger, Then::NudgeOntoFilled, true},
    {"FilledOutOfReachReturns", Hand::Mouse, Then::FarOntoFilled, false},
    {"TimerExpiryCancels", Hand::Finger, Then::TimerExpires, false},
    {"RedealCancels", Hand::Finger, Then::Redeal, false},
    {"RedealWithoutPoolingCancels", Hand::Mouse, Then::Redeal, false, false},
    {"RebuiltGridIsNeverPlacedOn", Hand::Mouse, Then::GridRebuilt, false},
    {"PauseCancels", Hand::Mouse, Then::GamePaused, false},
};

class DragPathTest : public DragFixture, public ::testing::WithParamInterface<DragPath>
{
protected:
    void SetUp() override
    {
        DragFixture::SetUp();
        MakeGameManager(GetParam().pooled);
        BuildGameBoard();
        Deal({kSquare2, kDot, kBar4});
        for (const auto& [r, c] : kPrefilled)
            field->GetCell(r, c)->FillCell(factory->items.front());
        System::EventManager::GetEvent<Shape*>(Enums::EGameEvent::ShapePlaced)
            .Subscribe({this, "count", [this](Shape* s) { placedShapes.push_back(s); }});
    }
    std::vector<Shape*> placedShapes;
};

TEST_P(DragPathTest, EndsPlacedOrBackInItsSlot)
{
    const DragPath& path = GetParam();
    Ready(path.hand);
    Shape* piece = PieceIn(0);
    const engine::WeakRef<ShapeDraggable> dragger = Dragger(0);
    ASSERT_TRUE(dragger);
    const Vector3 restPosition = piece->transform()->localPosition();
    const auto kind = piece->GetActiveItems().front()->itemTemplate;

    Vector2 p = PieceScreen(0);
    Down(path.hand, p);
    ASSERT_TRUE(dragger->IsDragging());
    EXPECT_EQ(dragger->activeTouchId, path.hand == Hand::Finger ? kFinger : -1);
    p = Onto(path.hand, piece, p + Vector2{0, 200}, 3, 3);
    ASSERT_EQ(PreviewCells(), kSquareAt33);
    // Held with its blocks as far apart as the cells, above its neighbours.
    const auto& blocks = piece->GetActiveItems();
    ASSERT_GE(blocks.size(), 2u);
    const float cellPitch = glm::distance(field->GetCell(0, 0)->transform()->position(),
                                          field->GetCell(0, 1)->transform()->position());
    EXPECT_NEAR(glm::distance(blocks[0]->transform()->position(), blocks[1]->transform()->position()),
                cellPitch, cellPitch * 1e-3f);
    EXPECT_EQ(piece->transform()->parent()->GetSiblingIndex(),
              piece->transform()->parent()->parent()->childCount() - 1);

    const Vector2 step = CellScreen(3, 4) - CellScreen(3, 3);
    switch (path.then)
    {
    case Then::Nothing:
        break;
    case Then::MoveOffGrid:
        p = {540, 60};
        Move(path.hand, p);
        break;
    case Then::NudgeOntoFilled:
        p += step;
        Move(path.hand, p);
        EXPECT_EQ(PreviewCells(), kSquareAt33) << "the last valid preview stays within reach";
        break;
    case Then::FarOntoFilled:
        p += step * 3.0f;
        Move(path.hand, p);
        EXPECT_TRUE(PreviewCells().empty());
        break;
    case Then::TimerExpires:
        System::EventManager::GetEvent<>(Enums::EGameEvent::TimerExpired).Invoke();
        // Home at once: no flight, no preview.
        EXPECT_FALSE(dragger->IsDragging());
        EXPECT_FALSE(dragger->IsReturning());
        EXPECT_EQ(piece->transform()->localPosition(), restPosition);
        EXPECT_EQ(dragger->activeTouchId, -1);
        break;
    case Then::Redeal:
        tray->ClearCellDecks();
        EXPECT_TRUE(Slot(0)->IsEmpty());
        break;
    case Then::GridRebuilt:
        // The finger lifts in the very frame the old cells are on their way out.
        field->GenerateField(8, 8);
        Up(path.hand, p);
        Frames(10, 0.02f);
        break;
    case Then::GamePaused:
        System::EventManager::SetGameStatus(Enums::EGameState::Pause);
        Frames(1);
        System::EventManager::SetGameStatus(Enums::EGameState::Playing);
        break;
    }
    const CellSet previewAtRelease = PreviewCells();
    if (path.then != Then::GridRebuilt) Up(path.hand, p);
    Frames(30); // the flight back and the tilt reset are over

    CellSet expected = kPrefilled;
    if (path.placed) expected.insert(kSquareAt33.begin(), kSquareAt33.end());
    if (path.then == Then::GridRebuilt) expected.clear(); // a fresh, empty grid
    EXPECT_EQ(BusyCells(), expected);
    EXPECT_EQ(placedShapes, path.placed ? std::vector<Shape*>{piece} : std::vector<Shape*>{});
    // A light pulse for a drop, nothing for a return.
    const auto& pulses = System::HapticFeedback::RecentRequests();
    ASSERT_EQ(pulses.size(), path.placed ? 1u : 0u);
    if (path.placed)
    {
        EXPECT_EQ(pulses.front().force, System::HapticFeedback::HapticForce::Light);
    }
    if (path.placed)
    {
        EXPECT_EQ(previewAtRelease, kSquareAt33) << "the piece lands on exactly the preview";
        for (const auto& [r, c] : kSquareAt33)
            EXPECT_EQ(field->GetCell(r, c)->item->itemTemplate, kind) << r << "," << c;
    }
    else
    {
        // Nothing left of the preview on the grid.
        for (const auto& [r, c] : kSquareAt33)
            EXPECT_FLOAT_EQ(field->GetCell(r, c)->item->GetAlpha(), 0.0f) << r << "," << c;
    }
    EXPECT_TRUE(preview->highlightedCells.empty());
    EXPECT_TRUE(preview->activeOutlines.empty());
    EXPECT_EQ(static_cast<bool>(dragger), path.pooled);
    if (dragger)
    {
        EXPECT_FALSE(dragger->IsDragging());
        EXPECT_EQ(dragger->activeTouchId, -1);
        // In its slot or back in the pool, the piece lies flat.
        EXPECT_EQ(dragger->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
    }
    if (!path.placed && path.then != Then::Redeal)
    {
        EXPECT_EQ(PieceIn(0), piece) << "still in its slot";
        EXPECT_EQ(piece->transform()->localPosition(), restPosition);
        EXPECT_FLOAT_EQ(piece->transform()->localScale().x, Gameplay::CellDeck::kTrayScale);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DragPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace DragTests
