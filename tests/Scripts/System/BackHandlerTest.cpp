// The back key on each screen.
#include "tests/Scripts/System/FlowFixture.h"

using namespace Tessel::Scripts;
using System::BackHandler;
using Action = BackHandler::Action;

// Decide gets the screen and two popup facts as plain values, so this table needs no scene. An
// open popup outranks the screen: with a close button it is closed, without one the key is
// ignored, even on Game, where the key otherwise opens the settings. Map and MainMenu both give
// Exit.
TEST(BackHandlerDecide, FollowsTheTable)
{
    struct Case
    {
        Enums::EScreenStates screen;
        bool popupOpen;
        bool hasClose;
        Action expected;
    };
    using S = Enums::EScreenStates;
    const Case cases[] = {
        {S::Game, false, false, Action::OpenSettings}, {S::Map, false, false, Action::Exit},
        {S::MainMenu, false, false, Action::Exit},     {S::Game, true, true, Action::CloseTopPopup},
        {S::Map, true, true, Action::CloseTopPopup},   {S::MainMenu, true, true, Action::CloseTopPopup},
        {S::Game, true, false, Action::Ignore},        {S::MainMenu, true, false, Action::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackHandler::Decide(c.screen, c.popupOpen, c.hasClose), c.expected)
            << Enums::ToString(c.screen) << " popup " << c.popupOpen << " close " << c.hasClose;
}

class BackKeyTest : public BuiltFlowFixture
{
protected:
    // Press and release each get their own frame. Without the release the key would stay held, and
    // a second Back() would not count as a new press.
    void Back()
    {
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
};

TEST_F(BackKeyTest, OnEachScreenWithNoPopupOpen)
{
    // Map: back to the main menu.
    adventureButton->Press();
    Back();
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    // Main menu: the quit popup would open; the screen stays.
    Back();
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    // Game: the pause popup would open; the game stays.
    ShowMenu();
    classicButton->Press();
    Back();
    EXPECT_EQ(states->CurrentState(), EScreenStates::Game);
}

TEST_F(BackKeyTest, HeldKeyActsOnce)
{
    adventureButton->Press();
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(states->CurrentState(), EScreenStates::MainMenu);
    ShowMenu();
    adventureButton->Press();
    // The key has been down since before the return to the main menu, so these frames must not
    // take it for a new press and leave the map.
    Frames(5); // still held
    EXPECT_EQ(states->CurrentState(), EScreenStates::Map);
}
