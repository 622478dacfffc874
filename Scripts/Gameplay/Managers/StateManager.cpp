/*
 * Switches screens by recording the new state and then passing the menu, map and game groups
 * through one helper that turns their objects on or off.
 */
#include "Scripts/Gameplay/Managers/StateManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Gameplay::Managers
{
using Enums::EScreenStates;

void StateManager::SetCurrentState(EScreenStates state)
{
    _currentState = state;
    // The groups are set one after another, so an object listed in two of them ends up as the
    // later call leaves it; keep the groups disjoint.
    SetActiveState(mainMenus, state == EScreenStates::MainMenu);
    SetActiveState(maps, state == EScreenStates::Map);
    const System::GameManager* gameManager = System::GameManager::instance();
    const bool threeD =
        System::GameDataManager::GetGameMode() == Enums::EGameMode::Timed && gameManager && gameManager->is3D;
    SetActiveState(threeD ? games3D : games, state == EScreenStates::Game);
}

void StateManager::SetActiveState(const Group& objects, bool isActive)
{
    // References whose object is gone are skipped.
    for (const auto& object : objects)
        if (engine::GameObject* go = object.Get(); go && go->activeSelf() != isActive)
            go->SetActive(isActive);
}

void StateManager::DumpState(nlohmann::json& state) const
{
    state["currentState"] = std::string(Enums::ToString(_currentState));
}
} // namespace Tessel::Scripts::Gameplay::Managers
