/*
 * Puts the number of the level about to be played into the banner's title, filling the placeholder
 * in the localized text itself.
 */
#include "Scripts/Popups/PrePlay.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <string>

namespace Tessel::Scripts::Popups
{
void PrePlay::Awake()
{
    Banner::Awake();
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    if (engine::Text* title = titleText.Get(); title && level && level->currentLevel > 0)
        title->SetText(LevelTitle(level->currentLevel));
}

std::string PrePlay::LevelTitle(int level)
{
    // The level played, not the highest unlocked that the table's own placeholder gives.
    std::string text = Localization::LocalizationManager::GetText("LEVEL", "Level {level}");
    // "{level}" is 7 characters long; level 12 turns "Level {level}" into "Level 12". A text
    // without the placeholder is returned unchanged.
    if (const size_t at = text.find("{level}"); at != std::string::npos)
        text.replace(at, 7, std::to_string(level));
    return text;
}
} // namespace Tessel::Scripts::Popups
