/*
 * Runs the Timed game's clock and keeps its best score. The handler holds no time itself: its time
 * operations look up the countdown on the level manager's object and have no effect when there is
 * none. A new game or a restart loads the full length, a resumed game loads the saved remainder,
 * and changes of game state pause or release the countdown. When the game is lost, the stored best
 * is brought up to date before ModeHandler finishes the loss.
 */
#include "Scripts/Gameplay/TimedModeHandler.h"
#include "Scripts/Data/ResourceManager.h"
#include "Scripts/Data/ResourceObject.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/Gameplay/Managers/TimerManager.h"
#include "Scripts/Settings/GameSettings.h"
#include "Scripts/System/EventManager.h"
#include "Scripts/System/GameManager.h"
#include "Scripts/System/GameState.h"
#include "Scripts/System/PrefKeys.h"
#include "Scripts/System/TimedGameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace Tessel::Scripts::Gameplay
{
using Enums::EGameState;
using System::Callback;
using System::EventManager;

int TimedModeHandler::GameDuration()
{
    const System::GameManager* manager = System::GameManager::instance();
    if (manager && manager->GameSettings) return manager->GameSettings->globalTimedModeSeconds;
    // Without a game manager or its settings, a default-constructed GameSettings supplies the
    // length, so callers need no null check.
    return Settings::GameSettings{}.globalTimedModeSeconds;
}

void TimedModeHandler::OnEnable()
{
    ModeHandler::OnEnable();
    if (!IsActiveMode()) return;
    if (!Timer()) engine::Log::Error("TimerManager not found!");
    EventManager::OnGameStateChanged.Add(
        Callback<EGameState>(this, &TimedModeHandler::HandleGameStateChange));
    // Remembered because OnDisable must undo exactly what was done here: the handler subscribes
    // only when its mode is active, and OnDisable does not ask about the mode again.
    _stateSubscribed = true;
}

void TimedModeHandler::OnDisable()
{
    ModeHandler::OnDisable();
    if (_stateSubscribed)
        EventManager::OnGameStateChanged.Remove(
            Callback<EGameState>(this, &TimedModeHandler::HandleGameStateChange));
    _stateSubscribed = false;
}

ILevelCountdown* TimedModeHandler::Timer() const
{
    const Managers::LevelManager* manager = levelManager.Get();
    if (!manager) return nullptr;
    // The countdown is found by interface, not by concrete type, so another ILevelCountdown
    // component can stand in for TimerManager. Components already marked destroyed are skipped,
    // and the first live match wins.
    for (const auto& c : manager->gameObject()->components())
        if (auto* countdown = dynamic_cast<ILevelCountdown*>(c.get()); countdown && !c->IsDestroyed())
            return countdown;
    return nullptr;
}

int TimedModeHandler::StoredBest() const
{
    const Data::ResourceObject* stored = Data::ResourceManager::Find(System::PrefKeys::TimedBestScore);
    return stored ? stored->GetValue() : 0;
}

void TimedModeHandler::ResetScore()
{
    ModeHandler::ResetScore();
    // A new game runs the whole length; a saved one gets its own time back from the restore that follows.
    if (!System::GameState::Load(Enums::EGameMode::Timed))
        if (ILevelCountdown* timer = Timer()) timer->InitializeTimer(GameDuration());
}

void TimedModeHandler::OnRestartLevel()
{
    ModeHandler::OnRestartLevel();
    if (ILevelCountdown* timer = Timer()) timer->InitializeTimer(GameDuration());
}

void TimedModeHandler::StartFromSaved()
{
    ILevelCountdown* timer = Timer();
    if (!timer) return;
    const auto saved =
        std::dynamic_pointer_cast<System::TimedGameState>(System::GameState::Load(Enums::EGameMode::Timed));
    // The cast drops the fraction, so a save with 0.8 seconds left counts as 0 and the game starts
    // at full length, as it does with no save or one of another type.
    const int left = saved ? static_cast<int>(saved->remainingTime) : 0;
    timer->InitializeTimer(left > 0 ? left : GameDuration());
}

void TimedModeHandler::ResumeGame()
{
    StartFromSaved();
}

void TimedModeHandler::AddBonusTime(int scoreValue)
{
    ILevelCountdown* timer = Timer();
    if (!timer) return;
    // A score value of 250 with 30 seconds left gives 25 + 30 = 55 seconds, then cut to the game's
    // length if that is shorter.
    const float added = static_cast<float>(scoreValue) / 10.0f + static_cast<float>(timer->RemainingTime());
    const float capped = std::min(added, static_cast<float>(GameDuration()));
    // The shipped countdown keeps fractions of a second; another one gets whole seconds.
    if (auto* countdown = dynamic_cast<Managers::TimerManager*>(timer))
        countdown->InitializeTimer(capped);
    else
        timer->InitializeTimer(static_cast<int>(capped));
}

void TimedModeHandler::PauseGame()
{
    if (ILevelCountdown* timer = Timer()) timer->PauseTimer(true);
}

void TimedModeHandler::HandleGameStateChange(EGameState newState)
{
    // Only Paused and Playing touch the countdown; any other state leaves it running or paused as
    // it was.
    if (ILevelCountdown* timer = Timer())
        if (newState == EGameState::Paused || newState == EGameState::Playing)
            timer->PauseTimer(newState == EGameState::Paused);
}

void TimedModeHandler::OnLose()
{
    if (InTutorial()) return;
    // Every end of a Timed game counts, out of time or out of moves.
    bestScore = StoredBest();
    // Only a strictly higher score is written. A missing resource reads as a best of 0 and nothing
    // is stored.
    if (bestScore < score)
        if (Data::ResourceObject* stored = Data::ResourceManager::Find(System::PrefKeys::TimedBestScore))
            stored->Set(score);
    ModeHandler::OnLose();
}

int TimedModeHandler::GetRemainingTime() const
{
    const ILevelCountdown* timer = Timer();
    return timer ? timer->RemainingTime() : 0;
}
} // namespace Tessel::Scripts::Gameplay
