/*
 * Handles the card shown after a won level: it titles the card and leads on to the next level, the
 * map or the main menu. Awake wires the buttons, and NextLevel asks NextLevelNumber whether a
 * following level exists before it chooses between a restart on that level and the main menu.
 */
#include "Scripts/Popups/Win.h"
#include "Scripts/GUI/CustomButton.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/Popups/PrePlay.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include <algorithm>
#include <string>

namespace Tessel::Scripts::Popups
{
using System::GameDataManager;

void Win::Awake()
{
    // Added before the base class's Awake so that the result is already No when its own close
    // listener runs; the listener that opens the map is added afterwards and runs last.
    if (GUI::CustomButton* map = closeButton.Get())
        map->onClick.AddListener([this] { result = Enums::EPopupResult::No; });
    Popup::Awake();
    if (GUI::CustomButton* map = closeButton.Get())
        map->onClick.AddListener(
            []
            {
                if (auto* manager = System::GameManager::instance()) manager->OpenMap();
            });
    if (GUI::CustomButton* next = nextLevelButton.Get()) next->onClick.AddListener([this] { NextLevel(); });
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    if (engine::Text* title = titleText.Get(); title && level && level->currentLevel > 0)
        title->SetText(PrePlay::LevelTitle(level->currentLevel));
}

// Looks for the next level's file among the listed assets: after level 5 it returns 6 if the file
// for 6 is listed, else 0. It also returns 0 when no numbered level was played.
int Win::NextLevelNumber()
{
    const auto* level = engine::FindObjectOfType<Gameplay::Managers::LevelManager>(true);
    if (!level || level->currentLevel <= 0) return 0;
    // The level after the one played, not after the highest unlocked: a replayed level goes on from itself.
    const int next = level->currentLevel + 1;
    const auto listed = engine::AssetDatabase::List(GameDataManager::LevelsFolder);
    const std::string path = GameDataManager::LevelPath(next);
    return std::find(listed.begin(), listed.end(), path) != listed.end() ? next : 0;
}

void Win::NextLevel()
{
    if (IsClosing()) return;
    StopInteration();
    result = Enums::EPopupResult::Continue;
    System::GameManager* manager = System::GameManager::instance();
    const int next = NextLevelNumber();
    if (next > 0)
    {
        // The next level must be handed to the loader before the restart, which would otherwise
        // load the level just played.
        if (auto* loader = System::SceneLoader::instance()) loader->StartGameScene(next);
        // The restart loads the cached level and closes every popup, this one with it.
        if (manager) manager->RestartLevel();
    }
    else if (manager)
        manager->MainMenu();
    Close();
}
} // namespace Tessel::Scripts::Popups
