#pragma once
#include "Scripts/System/CallbackList.h"

namespace Tessel::Scripts::Gameplay
{
// The countdown of the game screen as the level manager and the state handlers drive it. The countdown
// component sits on the level manager's object and raises OnTimerExpired once when the time is up.
class ILevelCountdown
{
public:
    virtual ~ILevelCountdown() = default;
    virtual void InitializeTimer(int seconds) = 0;
    virtual void StopTimer() = 0;
    virtual void PauseTimer(bool paused) = 0;
    // Whole seconds left, rounded down.
    virtual int RemainingTime() const = 0;

    System::CallbackList<> OnTimerExpired;
};
} // namespace Tessel::Scripts::Gameplay
