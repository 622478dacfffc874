#include "Scripts/System/BackHandler.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/Popups/Settings.h"
#include "Scripts/System/GameManager.h"
#include "engine/input/Input.h"
#include "engine/platform/services/AdNetwork.h"
#include "engine/platform/services/Services.h"

namespace Tessel::Scripts::System
{
using Enums::EScreenStates;

BackHandler::Action BackHandler::Decide(EScreenStates screen, bool anyPopupOpen, bool topHasCloseButton)
{
    if (anyPopupOpen) return topHasCloseButton ? Action::CloseTopPopup : Action::Ignore;
    return screen == EScreenStates::Game ? Action::OpenSettings : Action::Exit;
}

void BackHandler::Exit()
{
    if (GameManager* manager = GameManager::instance()) manager->MainMenu();
}

void BackHandler::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // A video over the screen takes the back key as its own close.
    if (engine::Services::ads().IsShowing()) return;
    const auto* states = Gameplay::Managers::StateManager::instance();
    const EScreenStates screen = states ? states->CurrentState() : EScreenStates::MainMenu;
    Popups::MenuManager* menu = Popups::MenuManager::instance();
    Popups::Popup* top = menu ? menu->GetLastPopup() : nullptr;
    GUI::CustomButton* close = top ? top->closeButton.Get() : nullptr;
    switch (Decide(screen, top != nullptr, close != nullptr))
    {
    case Action::Exit:
        Exit();
        break;
    case Action::CloseTopPopup:
        // The button's own guarded press: a popup still appearing, closing or cooling down ignores the key.
        if (top->TakesInput()) close->Click();
        break;
    case Action::OpenSettings:
        // What the pause button does: the game pauses under the in-game settings.
        Popups::Settings::OpenPause();
        break;
    case Action::Ignore:
        break;
    }
}
} // namespace Tessel::Scripts::System
