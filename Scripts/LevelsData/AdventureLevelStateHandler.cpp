/*
 * Plugs one step into the shared loss sequence: on Continue, the countdown is set again before the
 * tray is redealt. The lambda captures nothing because FailRules holds plain function pointers, so
 * everything it needs comes from the manager passed in.
 */
#include "Scripts/LevelsData/AdventureLevelStateHandler.h"
#include "Scripts/Gameplay/ILevelCountdown.h"
#include "Scripts/Gameplay/Managers/LevelManager.h"
#include "Scripts/LevelsData/Level.h"
#include "Scripts/System/GameManager.h"
#include "engine/core/Log.h"

namespace Tessel::Scripts::LevelsData
{
void AdventureLevelStateHandler::HandlePreFailed(LevelManager& levelManager)
{
    engine::Log::Info("Adventure mode: Game is about to end...");
    FailRules rules;
    rules.beforeRedeal = [](LevelManager& manager)
    {
        const auto& level = manager.GetCurrentLevel();
        Gameplay::ILevelCountdown* timer = manager.timerManager();
        if (!level || !level->enableTimer || !timer) return;
        const System::GameManager* game = System::GameManager::instance();
        const int bonus = game && game->GameSettings ? game->GameSettings->continueTimerBonus
                                                     : Settings::GameSettings{}.continueTimerBonus;
        const int left = timer->RemainingTime();
        // With 0 seconds left the timer gets the bonus; with 37 left it starts again at 37.
        timer->InitializeTimer(left <= 0 ? bonus : left);
    };
    FailWithOffer(levelManager, rules);
}
} // namespace Tessel::Scripts::LevelsData
