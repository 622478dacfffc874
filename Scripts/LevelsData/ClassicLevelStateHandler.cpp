/*
 * Runs the shared loss sequence with no extra rules: every hook stays null and is skipped.
 */
#include "Scripts/LevelsData/ClassicLevelStateHandler.h"

namespace Tessel::Scripts::LevelsData
{
void ClassicLevelStateHandler::HandlePreFailed(LevelManager& levelManager)
{
    FailWithOffer(levelManager, {});
}
} // namespace Tessel::Scripts::LevelsData
