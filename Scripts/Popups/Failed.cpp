/*
 * Wires the lost board's two ways on, leaving and retrying, and corrects the title when a Timed
 * game ran out of time. Awake attaches the listeners; the choice is left in `result`.
 */
#include "Scripts/Popups/Failed.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/IModeHandler.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
void Failed::Awake()
{
    // Added ahead of Popup::Awake, so `result` is already No when listeners attached later run on
    // the same click. The step to the main menu is attached after the base's set-up.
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
    if (!level || level->GetGameMode() != Enums::EGameMode::Timed) return;
    // A Timed game that ran out ends on the clock, not on the board.
    const Gameplay::IModeHandler* timed = LevelManager::FindModeHandler(Enums::EGameMode::Timed);
    if (engine::Text* text = titleText.Get(); text && timed && timed->GetRemainingTime() <= 0)
    {
        // A LocalizedLabel is given the new key itself; a plain text gets the string looked up
        // now.
        if (auto* label = dynamic_cast<Localization::LocalizedLabel*>(text))
            label->SetKey("TIMES_UP", "Time's up!");
        else
            text->SetText(Localization::LocalizationManager::GetText("TIMES_UP", "Time's up!"));
    }
}

void Failed::Retry()
{
    // A second tap while the card closes must not start another restart.
    if (IsClosing()) return;
    // Set before the restart, which closes this card; afterwards would be too late for whoever
    // reads the result on closing.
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
    if (const engine::Text* text = titleText.Get()) state["title"] = text->text();
}
} // namespace Tessel::Scripts::Popups
