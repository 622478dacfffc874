/*
 * Adapts the shared fail and win handling to levels with a countdown: two timer callbacks go to
 * FailWithOffer, and a win stops the timer before the base handling runs. Each path copes with a
 * manager that has no timer.
 */
#include "Scripts/LevelsData/TimedLevelStateHandler.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"

namespace Tessel::Scripts::LevelsData
{
void TimedLevelStateHandler::HandlePreFailed(LevelManager& levelManager)
{
    FailRules rules;
    rules.timeRanOut = [](LevelManager& manager)
    {
        const Gameplay::ILevelCountdown* timer = manager.timerManager();
        // Without a timer this is false, so time is not taken as the reason for failing.
        return timer && timer->RemainingTime() <= 0;
    };
    rules.afterRedeal = [](LevelManager& manager)
    {
        if (Gameplay::ILevelCountdown* timer = manager.timerManager())
            timer->InitializeTimer(timer->RemainingTime());
    };
    FailWithOffer(levelManager, rules);
}

void TimedLevelStateHandler::HandlePreWin(LevelManager& levelManager)
{
    if (Gameplay::ILevelCountdown* timer = levelManager.timerManager()) timer->StopTimer();
    LevelStateHandler::HandlePreWin(levelManager);
}
} // namespace Tessel::Scripts::LevelsData
