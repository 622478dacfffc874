/*
 * Picks the continue offer's title each time the component is enabled. UpdateTitleText chooses a
 * key from the level's countdown, keeps it for the dump and passes it on with TextOf's English
 * fallback.
 */
#include "Scripts/Popups/PreFailedTitleManager.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedLabel.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <nlohmann/json.hpp>

namespace Tessel::Scripts::Popups
{
void PreFailedTitleManager::OnEnable()
{
    UpdateTitleText();
}

std::string_view PreFailedTitleManager::TextOf(std::string_view key)
{
    if (key == kExtraSecondsKey) return "Continue with {continueTimerBonus} extra seconds";
    // Any key other than the extra seconds one gets this text.
    return "Continue with new pieces";
}

void PreFailedTitleManager::UpdateTitleText()
{
    _key = kNewShapesKey;
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    if (level && level->GetCurrentLevel() && level->GetCurrentLevel()->enableTimer)
    {
        const Gameplay::ILevelCountdown* timer = level->timerManager();
        // A timed level with no countdown object counts as having run out.
        if (!timer || timer->RemainingTime() <= 0) _key = kExtraSecondsKey;
    }
    engine::Text* text = titleText.Get();
    // A localized label is given the key itself; a plain text gets only the string looked up now.
    if (auto* label = dynamic_cast<Localization::LocalizedLabel*>(text))
        label->SetKey(_key, std::string(TextOf(_key)));
    else if (text)
        text->SetText(Localization::LocalizationManager::GetText(_key, TextOf(_key)));
}

void PreFailedTitleManager::DumpState(nlohmann::json& state) const
{
    state["titleKey"] = _key;
}
} // namespace Tessel::Scripts::Popups
