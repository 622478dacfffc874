/*
 * Starts play when the game screen is enabled and again on each RestartLevel event, both through
 * StartLevel. One cached level feeds the steps in turn: caption, item factory, grid, then tray.
 * The scene references are weak and checked before use, so a missing one skips its own step.
 */
#include "Scripts/System/GameScreenStarter.h"
#include "Scripts/Enums/EGameEvent.h"
#include "Scripts/Gameplay/IBeforeLevelLoadable.h"
#include "Scripts/Gameplay/ItemFactory.h"
#include "Scripts/Gameplay/Managers/CellDeckManager.h"
#include "Scripts/Gameplay/Managers/FieldManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameDataManager.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"

namespace Tessel::Scripts::System
{
void GameScreenStarter::OnEnable()
{
    EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel)
        .Subscribe(Callback<>(this, &GameScreenStarter::StartLevel));
    StartLevel();
}

void GameScreenStarter::OnDisable()
{
    EventManager::GetEvent<>(Enums::EGameEvent::RestartLevel)
        .Unsubscribe(Callback<>(this, &GameScreenStarter::StartLevel));
}

void GameScreenStarter::StartLevel()
{
    const auto level = GameDataManager::GetLevel();
    if (engine::Text* text = caption.Get())
    {
        const auto mode = GameDataManager::GetGameMode();
        text->SetText(mode == Enums::EGameMode::Adventure && level
                          ? "Level " + std::to_string(level->GetLevelNum())
                          : std::string(Enums::ToString(mode)));
    }
    // The caption is already set by now: without a level it shows the mode's name, even in
    // Adventure, while the grid and tray stay as they were.
    if (!level)
    {
        engine::Log::Error("Level data is null");
        return;
    }
    // A factory that does not implement IBeforeLevelLoadable yields null here and is passed over;
    // one that does hears of the level before the grid is generated.
    if (auto* beforeLoad = dynamic_cast<Gameplay::IBeforeLevelLoadable*>(itemFactory.Get()))
        beforeLoad->OnLevelLoaded(*level);
    if (auto* grid = field.Get()) grid->Generate(level.get());
    auto* tray = cellDeck.Get();
    if (!tray) return;
    // Clears what the last game left before either way of dealing below.
    tray->ClearCellDecks();
    const GameManager* manager = GameManager::instance();
    // The tutorial deals its own pieces; until it exists the tray is dealt as for any level.
    if (manager && manager->IsTutorialMode())
        tray->FillFitShapesOnly();
    else
        tray->OnSceneActivated(level);
}
} // namespace Tessel::Scripts::System
