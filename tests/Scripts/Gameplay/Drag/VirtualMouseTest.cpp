/*
 * Drives the cursor view with simulated gamepad input and checks when it initializes, how its
 * opacity follows movement, and what it logs while a pad or the input component is absent. Each
 * test opens its log capture before MakeCursor builds the view, then pushes input and advances
 * frames. The results are read from the view's own fields, the image's alpha and the virtual
 * mouse's position.
 */
#include "Scripts/Gameplay/VirtualMouse.h"
#include "DragFixture.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"

namespace DragTests
{
namespace
{
using CursorView = Gameplay::VirtualMouse;

// The cursor as the scene has it: a dot on the camera canvas over the game's virtual-mouse device.
class VirtualMouseTest : public DragFixture
{
protected:
    CursorView* MakeCursor(bool withInput = true)
    {
        camera = GUI::GameCanvas::MainCamera(engine::Color::Black());
        root = GUI::GameCanvas::Canvas(camera, engine::Color::Black(), engine::Color::Black());
        engine::ConstructionScope scope;
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("VirtualCursor", root);
        image = go->AddComponent<engine::Image>();
        if (withInput) go->AddComponent<engine::VirtualMouseInput>();
        auto* view = go->AddComponent<CursorView>();
        view->cursorImage = image;
        return view;
    }
    // Holds the stick for the given time, 0.5 s being 30 frames. It stays deflected afterwards, so
    // a test that wants rest must push {0, 0} itself.
    void Stick(Vector2 stick, float seconds)
    {
        engine::Input::PushGamepadStick(stick);
        Frames(static_cast<int>(seconds * 60));
    }
    engine::Image* image = nullptr;
};

TEST_F(VirtualMouseTest, ShowsWhileMovingFadesAtRestAndStaysOnScreen)
{
    engine::LogCapture log;
    engine::Input::PushGamepadConnected(true);
    CursorView* cursor = MakeCursor();
    Frames(2);
    ASSERT_TRUE(cursor->isInitialized);
    EXPECT_TRUE(log.Contains(CursorView::kInitializedText));
    EXPECT_FLOAT_EQ(image->color().a, cursor->minCursorAlpha);

    Stick({1, 0}, 0.5f);
    EXPECT_FLOAT_EQ(cursor->targetAlpha, cursor->maxCursorAlpha);
    // The target is compared exactly, but the drawn alpha only against a loose bound, so the check
    // does not depend on how fast it fades in.
    EXPECT_GT(image->color().a, 0.2f);

    Stick({0, 0}, 2.0f); // past the hide delay and the fade
    EXPECT_FLOAT_EQ(cursor->targetAlpha, cursor->minCursorAlpha);
    EXPECT_LT(image->color().a, 0.05f);

    // Pushed against the edges it stops there.
    Stick({-1, 1}, 3.0f);
    const Vector2 p = engine::Input::virtualMouse().position();
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 1920.0f);
}

TEST_F(VirtualMouseTest, WaitsForAPadThatComesLate)
{
    engine::LogCapture log;
    CursorView* cursor = MakeCursor();
    // 150 frames are 2.5 s. The timeout is logged as information and is not final, because a pad
    // connected afterwards still initializes the cursor within two frames.
    Frames(150); // beyond the 2 s wait
    EXPECT_FALSE(cursor->isInitialized);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, CursorView::kTimeoutText));
    engine::Input::PushGamepadConnected(true);
    Frames(2);
    EXPECT_TRUE(cursor->isInitialized);
}

TEST_F(VirtualMouseTest, WithoutTheInputComponentSaysWhatIsMissing)
{
    engine::LogCapture log;
    CursorView* cursor = MakeCursor(false);
    Frames(150);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, CursorView::kMissingText));
    EXPECT_FALSE(cursor->isInitialized);
}
} // namespace
} // namespace DragTests
