// The shipped screens in landscape: the board beside the tray and the score, the menu's title beside its
// modes; and back in portrait, the board above the tray.
#include "Scripts/GUI/Orientation/OrientationManager.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "engine/automation/SceneDump.h"
#include "engine/render/Screen.h"
#include "tests/Scripts/System/FlowFixture.h"

using namespace Tessel::Scripts;
using engine::Rect;

namespace
{
class ScreenLayoutsTest : public BuiltFlowFixture
{
protected:
    void Turn(int w, int h)
    {
        engine::Screen::SetSize(w, h);
        Frames(2);
    }
    static Rect On(engine::GameObject* go)
    {
        const auto r = engine::SceneDump::ScreenRect(go);
        EXPECT_TRUE(r) << go->name();
        return r.value_or(Rect{});
    }
    static bool Inside(const Rect& r, int w, int h)
    {
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1;
    }
    engine::GameObject* Field() const { return objects.game.board.field->gameObject(); }
    engine::GameObject* Tray() const { return objects.game.board.tray->gameObject(); }
    engine::GameObject* Score() const { return objects.game.board.frame->Find("ClassicModeLabel/Score"); }
};

TEST_F(ScreenLayoutsTest, InLandscapeTheBoardSitsBesideTheTrayAndTheScore)
{
    classicButton->Press();
    Frames(30);
    Turn(1920, 1080);
    const Rect field = On(Field()), tray = On(Tray()), score = On(Score());
    EXPECT_TRUE(Inside(field, 1920, 1080));
    EXPECT_TRUE(Inside(tray, 1920, 1080));
    EXPECT_LE(field.x + field.width, tray.x) << "the tray is right of the board";
    EXPECT_LE(field.x + field.width, score.x) << "the score is right of the board";
    EXPECT_GT(field.height, 1080 * 0.8f) << "the board fills the height, not a shrunken portrait";
    EXPECT_GT(score.y, tray.y + tray.height) << "the score is above the tray (screen y runs up)";
    auto* manager = engine::FindObjectOfType<GUI::Orientation::OrientationManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLandscape());

    Turn(1080, 1920);
    const Rect portraitField = On(Field()), portraitTray = On(Tray());
    EXPECT_GE(portraitField.y, portraitTray.y + portraitTray.height) << "back in portrait the tray is below";
    EXPECT_TRUE(Inside(portraitField, 1080, 1920));
}

TEST_F(ScreenLayoutsTest, InLandscapeTheMenuShowsItsTitleBesideItsModes)
{
    engine::GameObject* frame = menuGroup->Find("Frame");
    Turn(1920, 1080);
    const Rect title = On(frame->Find("Title"));
    for (const char* mode : {"Classic", "Adventure", "Timed"})
    {
        const Rect button = On(frame->Find(mode));
        EXPECT_LE(title.x + title.width, button.x) << mode;
        EXPECT_TRUE(Inside(button, 1920, 1080)) << mode;
    }
}
} // namespace
