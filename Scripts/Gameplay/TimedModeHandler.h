#pragma once
#include "Scripts/Enums/EGameState.h"
#include "Scripts/Gameplay/ModeHandler.h"

namespace Tessel::Scripts::Gameplay
{
class ILevelCountdown;

// Timed's score keeper and the owner of the Timed game's length: it starts the countdown of every new game
// (it is enabled before the level manager, so it hears the first load) and gives a resumed game its saved
// time back. Its best is the "TimedBestScore" resource.
class TimedModeHandler : public ModeHandler
{
public:
    Enums::EGameMode HandledMode() const override { return Enums::EGameMode::Timed; }
    // Seconds of a Timed game: the settings' "globalTimedModeSeconds".
    static int GameDuration();

    void ResetScore() override;
    void OnLose() override;
    int GetRemainingTime() const override;
    // The restored game goes on from its saved time.
    void ResumeGame() override;
    void PauseGame();
    // Puts a tenth of `scoreValue` in seconds on the countdown, never past the game's length. Scoring itself
    // does not call it: a continue or a reward may.
    void AddBonusTime(int scoreValue);
    void HandleGameStateChange(Enums::EGameState newState);

protected:
    void OnEnable() override;
    void OnDisable() override;
    int StoredBest() const override;
    void OnRestartLevel() override;

private:
    // The countdown on the level manager's object.
    ILevelCountdown* Timer() const;
    // The saved time, or the whole length when the saved game has none left.
    void StartFromSaved();
    bool _stateSubscribed = false;
};
} // namespace Tessel::Scripts::Gameplay
