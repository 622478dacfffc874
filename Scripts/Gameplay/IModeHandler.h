#pragma once
#include "Scripts/Enums/EGameMode.h"

namespace Tessel::Scripts::Gameplay
{
// The score keeper of a mode, as the level manager saves and restores it. The level manager reaches it for
// scoring only through its OnScored and OnLose notifications.
class IModeHandler
{
public:
    virtual ~IModeHandler() = default;
    virtual Enums::EGameMode HandledMode() const = 0;
    virtual int GetScore() const = 0;
    virtual int GetBestScore() const = 0;
    virtual void SetScores(int score, int bestScore) = 0;
    // Timed: the whole seconds left on the mode's countdown.
    virtual int GetRemainingTime() const { return 0; }
    // Timed: the restored game goes on.
    virtual void ResumeGame() {}
};
} // namespace Tessel::Scripts::Gameplay
