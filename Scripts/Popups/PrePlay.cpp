#include "Scripts/Popups/PrePlay.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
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
        title->SetText("Level " + std::to_string(level->currentLevel));
}
} // namespace Tessel::Scripts::Popups
