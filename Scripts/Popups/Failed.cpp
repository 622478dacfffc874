#include "Scripts/Popups/Failed.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Tessel::Scripts::Popups
{
void Failed::Awake()
{
    if (GUI::CustomButton* menu = closeButton.Get())
        menu->onClick.AddListener([this] { result = Enums::EPopupResult::No; });
    Popup::Awake();
    if (GUI::CustomButton* menu = closeButton.Get())
        menu->onClick.AddListener(
            []
            {
                if (auto* manager = System::GameManager::instance()) manager->MainMenu();
            });
    if (GUI::CustomButton* retry = retryButton.Get()) retry->onClick.AddListener([this] { Retry(); });

    using Gameplay::Managers::LevelManager;
    const LevelManager* level = engine::FindObjectOfType<LevelManager>();
    const Gameplay::IModeHandler* keeper =
        level ? LevelManager::FindModeHandler(level->GetGameMode()) : nullptr;
    if (!keeper) return;
    if (engine::Text* text = scoreText.Get()) text->SetText(std::to_string(keeper->GetScore()));
    if (engine::Text* text = bestText.Get()) text->SetText("Best " + std::to_string(keeper->GetBestScore()));
}

void Failed::Retry()
{
    if (IsClosing()) return;
    result = Enums::EPopupResult::Restart;
    // The restart closes every popup, this one with it.
    if (auto* manager = System::GameManager::instance())
        manager->RestartLevel();
    else
        Close();
}

void Failed::DumpState(nlohmann::json& state) const
{
    Popup::DumpState(state);
    if (const engine::Text* text = scoreText.Get()) state["score"] = text->text();
}
} // namespace Tessel::Scripts::Popups
