// A piece dragged with the mouse across the board the game ships: the preview frames the line the drop
// completes, and the release places the piece and scores the line.
#include "Scripts/Gameplay/FX/Outline.h"
#include "Scripts/Gameplay/Item.h"
#include "Scripts/Gameplay/Managers/HighlightManager.h"
#include "Scripts/Gameplay/ShapeDraggable.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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
// The held piece's blocks lie over the cells one to one, in portrait and in landscape, where the tray and the
// board are scaled apart: blocks closer together than the cells would share one, and the piece would land a
// block short.
TEST_F(ShippedBoardDragTest, AHeldPieceSpansOneCellPerBlockInEitherOrientation)
{
    OpenClassic();
    // Each screen's square goes to a corner of its own, so no line fills.
    const struct
    {
        int width, height, row, column;
    } screens[] = {{1080, 1920, 0, 0}, {540, 960, 0, 4}, {1920, 1080, 4, 0}, {1280, 800, 4, 4}};
    int filled = 0;
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::Screen::SetSize(screen.width, screen.height);
        TrayOfSquares();
        Frames(40);
        auto* piece = tray->GetShapes().front();
        Vector2 p = Screen(piece->transform()->position());
        Mouse(true, p);
        const auto target = [&]
        { return Screen(field->GetCell(screen.row, screen.column)->transform()->position()); };
        p += Vector2{0, 100};
        for (int k = 0; k < 3; ++k)
        {
            MoveTo(p);
            p += target() - Screen(piece->GetActiveItems().front()->transform()->position());
        }
        MoveTo(p);
        const auto& items = piece->GetActiveItems();
        ASSERT_EQ(items.size(), 9u);
        const float cellPitch = glm::distance(field->GetCell(0, 0)->transform()->position(),
                                              field->GetCell(0, 1)->transform()->position());
        const float blockPitch =
            glm::distance(items[0]->transform()->position(), items[1]->transform()->position());
        EXPECT_NEAR(blockPitch, cellPitch, cellPitch * 0.01f);
        EXPECT_EQ(objects.game.board.highlights->highlightedCells.size(), 9u);

        Mouse(false, p);
        Frames(kMoveFrames);
        filled += 9;
        EXPECT_EQ(Filled(), filled) << "every block of the piece landed";
    }
}
} // namespace
