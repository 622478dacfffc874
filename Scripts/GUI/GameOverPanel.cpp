/*
 * Shows or hides the card as the game state changes. Awake wires the two buttons once, while
 * OnEnable and OnDisable pair the subscription to OnGameStateChanged, so a disabled panel hears
 * nothing. HandleGameStateChange then decides from the state and the current level's type.
 */
#include "Scripts/GUI/GameOverPanel.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/MenuManager.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::GUI
{
using Enums::EGameState;
using System::Callback;
using System::EventManager;

void GameOverPanel::Awake()
{
    // Through an engine::Button pointer this is the base click list; on a CustomButton it runs
    // last in the press.
    if (engine::Button* retry = retryButton.Get())
        retry->onClick.AddListener(
            []
            {
                if (auto* manager = System::GameManager::instance()) manager->RestartLevel();
            });
    if (engine::Button* menu = menuButton.Get())
        menu->onClick.AddListener(
            []
            {
                if (auto* manager = System::GameManager::instance()) manager->MainMenu();
            });
}

void GameOverPanel::OnEnable()
{
    EventManager::OnGameStateChanged.Add(Callback<EGameState>(this, &GameOverPanel::HandleGameStateChange));
    // The card must not be this component's own object: hiding it would disable the component and
    // drop the subscription just made.
    if (engine::GameObject* card = panel.Get()) card->SetActive(false);
}

void GameOverPanel::OnDisable()
{
    // Must name the same object and method as the Add in OnEnable, since no handle is kept.
    EventManager::OnGameStateChanged.Remove(
        Callback<EGameState>(this, &GameOverPanel::HandleGameStateChange));
}

void GameOverPanel::HandleGameStateChange(EGameState state)
{
    engine::GameObject* card = panel.Get();
    if (!card) return;
    const Gameplay::Managers::LevelManager* manager = levelManager.Get();
    const auto& level = manager ? manager->GetCurrentLevel() : nullptr;
    const bool popupShows =
        level && level->levelType && Popups::MenuManager::FindPopupTemplate(level->levelType->failedPopup);
    // Without a manager, level or level type popupShows is false, so the card still appears at
    // Failed; any other state hides it.
    const bool show = state == EGameState::Failed && !popupShows;
    if (show && manager)
        if (engine::Text* text = scoreText.Get())
            if (const auto* keeper =
                    Gameplay::Managers::LevelManager::FindModeHandler(manager->GetGameMode()))
                text->SetText("Score " + std::to_string(keeper->GetScore()));
    card->SetActive(show);
}

bool GameOverPanel::IsShown() const
{
    const engine::GameObject* card = panel.Get();
    return card && card->activeSelf();
}

void GameOverPanel::DumpState(nlohmann::json& state) const
{
    state["shown"] = IsShown();
}
} // namespace Tessel::Scripts::GUI
