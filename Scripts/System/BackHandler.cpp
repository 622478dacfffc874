#include "Scripts/System/BackHandler.h"
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/input/Input.h"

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
    const auto* states = Gameplay::Managers::StateManager::instance();
    const EScreenStates screen = states ? states->CurrentState() : EScreenStates::MainMenu;
    // No popup stack exists in this scene yet, so no popup is ever open.
    switch (Decide(screen, false, false))
    {
    case Action::Exit:
        Exit();
        break;
    case Action::OpenSettings: // the settings popup opens through the popup stack
    case Action::CloseTopPopup:
    case Action::Ignore:
        break;
    }
}
} // namespace Tessel::Scripts::System
