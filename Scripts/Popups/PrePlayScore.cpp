/*
 * Adds the score to reach to the banner, after PrePlay has set the title.
 */
#include "Scripts/Popups/PrePlayScore.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <string>

namespace Tessel::Scripts::Popups
{
void PrePlayScore::Awake()
{
    PrePlay::Awake();
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    const auto& data = level ? level->GetCurrentLevel() : nullptr;
    // Only the first target is shown; without level data or targets the label keeps its text.
    if (engine::Text* text = scoreText.Get(); text && data && !data->targetInstance.empty())
        text->SetText(std::to_string(data->targetInstance.front().amount));
}
} // namespace Tessel::Scripts::Popups
