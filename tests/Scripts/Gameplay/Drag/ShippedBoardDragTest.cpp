// A piece dragged with the mouse across the board the game ships: the preview frames the line the drop
// completes, and the release places the piece and scores the line.
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/Scripts/Gameplay/Managers/LevelFixture.h"

namespace
{
using engine::Vector2;
using Tessel::Scripts::Gameplay::ShapeDraggable;
using Tessel::Scripts::Gameplay::Managers::HighlightManager;

class ShippedBoardDragTest : public LevelFixture
{
protected:
    Vector2 Screen(const engine::Vector3& world) const
    {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), world);
    }
    void Mouse(bool down, Vector2 p)
    {
        engine::Input::PushMouseButton(0, down, p);
        Frames(1);
    }
    void MoveTo(Vector2 p)
    {
        engine::Input::PushMouseMove(p);
        Frames(1);
    }
};

TEST_F(ShippedBoardDragTest, AMouseDragPreviewsPlacesAndScoresALine)
{
    OpenClassic();
    const int bottom = field->Rows() - 1;
    for (int c = 0; c < field->Columns() - 3; ++c)
        Put(bottom, c);
    TrayOfSquares();
    Frames(40);
    HighlightManager* preview = objects.game.board.highlights;
    ASSERT_NE(preview, nullptr);
    auto* piece = tray->GetShapes().front();
    ASSERT_NE(piece->gameObject()->GetComponent<ShapeDraggable>(), nullptr);

    // Grab, then steer the first block onto the cell three rows up from the bottom-right corner.
    Vector2 p = Screen(piece->transform()->position());
    Mouse(true, p);
    const auto target = [&]
    { return Screen(field->GetCell(bottom - 2, field->Columns() - 3)->transform()->position()); };
    p += Vector2{0, 200};
    for (int k = 0; k < 3; ++k)
    {
        MoveTo(p);
        p += target() - Screen(piece->GetActiveItems().front()->transform()->position());
    }
    MoveTo(p);
    ASSERT_EQ(preview->highlightedCells.size(), 9u);
    ASSERT_EQ(preview->highlightedFillCells.size(), 1u) << "the bottom row";
    ASSERT_EQ(preview->activeOutlines.size(), 1u);
    EXPECT_TRUE(preview->activeOutlines.front()->gameObject()->activeInHierarchy());

    Mouse(false, p);
    Frames(kMoveFrames);
    EXPECT_EQ(scored.size(), 1u) << "one clearing move";
    EXPECT_TRUE(preview->activeOutlines.empty());
    // The row is gone and the rest of the square stays.
    EXPECT_EQ(Filled(), 6);
}
} // namespace
